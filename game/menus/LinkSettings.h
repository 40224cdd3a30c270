#pragma once

#include <array>
#include <string>

// Every web and store address the screens open. The defaults live here and nowhere else; a
// host may replace any of them before the screens are shown.
struct LinkSettings {
    static constexpr int kPromoRows = 20;

    struct PromoLinks {
        std::string store;       // the game's store page
        std::string alternative; // a web page for players in China
    };

    std::string privacyPolicy;
    std::string homePage;
    std::string homePageCN;
    std::string facebookPage;
    std::string twitterPage;
    std::string developerPage; // the maker's page in the app store
    // By row of the promotion table; rows 0 and 19 carry no links.
    std::array<PromoLinks, kPromoRows> promo;

    static LinkSettings defaults();
    static LinkSettings& shared();
};
