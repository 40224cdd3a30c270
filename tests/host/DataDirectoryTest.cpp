/*
 * Checks the choice of the save folder: a requested one first, then the XDG data folder, then the
 * home folder, and otherwise none.
 */
#include "DataDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(DataDirectory, FollowsTheXdgRulesAndNeverGuesses)
{
    struct Case {
        const char* requested;
        const char* xdg;
        const char* home;
        const char* dir; // "" when there is none
    };
    // An XDG value that is unset, empty or relative gives way to the home folder, which must be
    // absolute too. Only a requested folder may be relative.
    const Case cases[] = {
        {"/saves/here/", "/x", "/home/a", "/saves/here"},
        {"rel/dir", nullptr, nullptr, "rel/dir"},
        {"", "/x/data/", "/home/a", "/x/data/cragtrek"},
        {"", "relative/data", "/home/a", "/home/a/.local/share/cragtrek"},
        {"", "", "/home/a", "/home/a/.local/share/cragtrek"},
        {"", nullptr, "/home/a/", "/home/a/.local/share/cragtrek"},
        {"", nullptr, nullptr, ""},
        {"", nullptr, "", ""},
        {"", "", "home/a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + " | " + (c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        const DataDirectory d = chooseDataDirectory(c.requested, c.xdg, c.home);
        EXPECT_EQ(d.dir, c.dir);
        // A problem is reported exactly when there is no folder.
        EXPECT_EQ(d.problem.empty(), *c.dir != '\0');
    }
}

} // namespace
