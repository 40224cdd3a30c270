/*
 * Fills in the default web and store addresses and holds the one shared copy that screens read.
 * Promotion links are put together from a prefix and a game name per row.
 */
#include "menus/LinkSettings.h"

namespace {

constexpr const char* kStorePrefix = "https://play.google.com/store/apps/details?id=com.quillmere.";
constexpr const char* kGamesPagePrefix = "https://cn.quillmere.com/games/";

// The maker's other games, by promotion row 1..18.
constexpr std::array<const char*, LinkSettings::kPromoRows> kPromoGames = {
    "",          "snowracer",  "hillclimb",   "icefishing", "skijump",     "sledrush",   "polarpilot",
    "frostfarm", "glacierrun", "yetiquest",   "avalanche",  "mountainbus", "tundradash", "snowplough",
    "icebridge", "frozenport", "winterrally", "peakrescue", "drifttruck",  "",
};

} // namespace

LinkSettings LinkSettings::defaults()
{
    LinkSettings s;
    s.privacyPolicy = "https://www.quillmere.com/privacy";
    s.homePage = "https://www.quillmere.com";
    s.homePageCN = "https://cn.quillmere.com";
    s.facebookPage = "https://www.facebook.com/quillmeregames";
    s.twitterPage = "https://twitter.com/quillmeregames";
    s.developerPage = "https://play.google.com/store/apps/developer?id=Quillmere";
    for (int row = 0; row < kPromoRows; ++row) {
        // Made a std::string so that the prefixes can be joined to it with +. A row with an empty
        // name keeps empty links rather than a bare prefix.
        const std::string game = kPromoGames[static_cast<std::size_t>(row)];
        if (!game.empty())
            s.promo[static_cast<std::size_t>(row)] = {kStorePrefix + game, kGamesPagePrefix + game};
    }
    return s;
}

LinkSettings& LinkSettings::shared()
{
    // Built on the first call and returned by reference, so a change made through it is seen by
    // later callers.
    static LinkSettings settings = defaults();
    return settings;
}
