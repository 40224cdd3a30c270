/*
 * Looks up a text by its enum value in a two-column table and picks the column anew on each call,
 * so a change of language shows with the next lookup.
 */
#include "SettingsTexts.h"

#include "state/Language.h"

namespace settingsTexts {

namespace {

struct Words {
    const char* english;
    const char* chinese;
};

// Rows must follow the order of SettingsText; the assertion below checks only their number, so two
// swapped rows would still compile. Where a text holds %s, both columns need the same placeholders
// in the same order.
constexpr Words kWords[] = {
    {"Settings", "设置"},
    {"Music volume", "音乐音量"},
    {"Sound volume", "音效音量"},
    {"Fullscreen", "全屏"},
    {"Language", "语言"},
    {"Steering", "操控"},
    {"Keys", "按键"},
    {"Back", "返回"},
    {"Off", "关"},
    {"On", "开"},
    {"As the desktop", "跟随系统"},
    {"Ask each level", "每关询问"},
    {"Keys and mouse", "键盘和鼠标"},
    {"On-screen buttons", "屏幕按钮"},
    {"The steering screen comes before each level.", "每关开始前选择操控方式。"},
    {"Click the right half to drive, the left to brake; keys tip the truck.",
     "点击右半屏前进，左半屏刹车；按键让卡车翻转。"},
    {"Four buttons on the screen; the mouse clicks them and the keys hold them.",
     "屏幕上的四个按钮：鼠标点击，按键按住。"},
    {"Keys", "按键"},
    {"Press a key or pad button for %s", "请按下 %s 的按键或手柄按钮"},
    {"Escape: cancel    Delete: no key", "Esc：取消    Delete：清除"},
    {"%s also does %s", "%s 也用于 %s"},
    {"Reset to defaults", "恢复默认"},
    {"Settings can not be saved: %s", "设置无法保存：%s"},
};
static_assert(sizeof kWords / sizeof kWords[0] == static_cast<int>(SettingsText::Count));

} // namespace

const char* text(SettingsText id)
{
    const Words& w = kWords[static_cast<int>(id)];
    return Language().chinese() ? w.chinese : w.english;
}

} // namespace settingsTexts
