/*
 * Turns a product number into the two lines of text the shop shows, in Chinese or English. Names
 * come from fixed tables; the detail is a word followed by a number, taken from GameManager for a
 * card and worked out from the wheel image for a truck. A number that is neither card nor truck
 * gives two empty strings.
 */
#include "menus/ShopCaption.h"

#include "simulation/BodyImages.h"
#include "state/GameManager.h"
#include "state/Language.h"
#include "world/WorldScale.h"

#include <cstdio>

namespace {

struct Name {
    const char* english;
    const char* chinese;
};
// Trucks 1 to 16, in the showroom's order.
constexpr Name kTruckNames[] = {
    {"Red Rover", "红色漫游者"},   {"Blue Bison", "蓝色野牛"},   {"Snow Fox", "雪狐"},
    {"Timber Wolf", "森林狼"},     {"Ice Hunter", "冰原猎手"},   {"Pine Runner", "松林飞车"},
    {"Frost Leopard", "霜之猎豹"}, {"Glacier Goat", "冰川山羊"}, {"Storm Stag", "风暴雄鹿"},
    {"Ridge Bear", "山脊熊"},      {"Drift King", "雪堆之王"},   {"Peak Hawk", "高峰鹰"},
    {"Avalanche", "雪崩"},         {"Blizzard", "暴风雪"},       {"Polar Titan", "极地泰坦"},
    {"Summit Giant", "峰顶巨人"},
};
constexpr Name kCardNames[] = {{"Protection card", "保护卡"}, {"Protection card II", "高级保护卡"}};
// Taken from the table, so the range of() accepts grows with the names.
constexpr int kTruckCount = static_cast<int>(sizeof kTruckNames / sizeof kTruckNames[0]);

const char* pick(const Name& name, bool chinese) { return chinese ? name.chinese : name.english; }

std::string format(const char* english, const char* chinese, bool inChinese, double value, const char* numberFormat)
{
    // Holds 15 characters and the terminator; snprintf cuts off anything longer.
    char number[16];
    std::snprintf(number, sizeof number, numberFormat, value);
    return std::string(inChinese ? chinese : english) + number;
}

} // namespace

ShopCaption ShopCaption::of(int product, const Language& language)
{
    const bool chinese = language.chinese();
    ShopCaption caption;
    if (product == GameManager::kProtectionCard1 || product == GameManager::kProtectionCard2) {
        const bool second = product == GameManager::kProtectionCard2;
        caption.name = pick(kCardNames[second ? 1 : 0], chinese);
        caption.detail = format("Protection ", "防护 ", chinese,
                                second ? GameManager::kCard2Protection : GameManager::kCard1Protection, "%.0f");
        return caption;
    }
    // Also keeps the index product - 1 inside kTruckNames.
    if (product < 1 || product > kTruckCount)
        return caption;
    caption.name = pick(kTruckNames[product - 1], chinese);
    char wheel[32];
    simulation::truckModelImage(wheel, "wheel", product - 1);
    // Half the image's width is the radius in points; dividing makes it metres. At 32 points per
    // metre, for instance, an image 64 wide would read "1.00 m".
    const float radius = simulation::bodyImageSize(wheel).width * 0.5f / kPointsPerMetre;
    caption.detail = format("Wheels ", "车轮 ", chinese, radius, "%.2f m");
    return caption;
}

const char* ShopCaption::tooDear(const Language& language)
{
    return language.chinese() ? "金币不足" : "Not enough coins";
}
