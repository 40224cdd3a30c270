/*
 * Checks three steps in finding the game's data: the search for the folder, the comparison of its
 * files with its manifest, and the text shown when something is wrong. The fixture writes a small
 * folder that matches its own manifest; the tests then remove, spoil or link parts of it and
 * compare what is reported. The message test builds its input by hand.
 */
#include "AssetCheck.h"
#include "AssetRoot.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Eight bytes of PNG signature and four dots make the 12. The complete folder passes with them, so
// the check does not need a decodable image.
const std::string kPng("\x89PNG\r\n\x1a\n....", 12);

// A tiny asset folder: one localised image, an atlas, a sound, a font and a particle file.
class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A private folder: copies of this test run side by side in other builds.
        std::string dir = (fs::path(::testing::TempDir()) / "assets-XXXXXX").string();
        // mkdtemp writes the final name over the X's in its argument, so it needs the string's own
        // buffer, and root_ can be set only afterwards.
        ASSERT_NE(nullptr, ::mkdtemp(dir.data()));
        root_ = dir;
        // The cn at the end of the image line asks for sign-cn.png beside sign.png, in both sd and
        // hd. The family line names a pattern for which no file is written, and the folder still
        // counts as complete.
        write("manifest.txt", "# generated\nimage sign.png 8 8 cn\nfamily sign%d.png 1 1\natlas hud\n"
                              "sound beep.mp3\nfont Moire.ttf\nparticle snow.plist\n");
        for (const char* set : {"sd/", "hd/"})
            for (const char* name : {"sign.png", "sign-cn.png", "hud.png"})
                write(std::string(set) + name, kPng);
        write("sd/hud.atlas", "x");
        write("hd/hud.atlas", "x");
        write("audio/beep.mp3", "ID3");
        write("fonts/Moire.ttf", "ttf");
        write("particles/snow.plist", "<plist/>");
    }

    // remove_all deletes a symbolic link without following it, so the links back to root_ made in
    // the search test do not lead it round in circles.
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& bytes)
    {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }

    fs::path root_;
};

TEST_F(AssetFolder, ACompleteFolderPasses)
{
    const AssetProblems p = checkAssets(root_.string());
    EXPECT_TRUE(p.ok()) << (p.missing.empty() ? p.damaged.front() : p.missing.front());
}

TEST_F(AssetFolder, NamesEveryFileMissingOrDamaged)
{
    struct Case {
        const char* file;
        const char* bytes;    // nullptr: removed
        const char* expected; // as listed
        bool missing;
    };
    const Case cases[] = {
        {"hd/sign-cn.png", nullptr, "hd/sign-cn.png", true},
        {"sd/hud.atlas", nullptr, "sd/hud.atlas", true},
        {"particles/snow.plist", nullptr, "particles/snow.plist", true},
        {"audio/beep.mp3", "", "audio/beep.mp3 (empty)", false},
        {"sd/sign.png", "<html>not found</html>", "sd/sign.png (not a PNG)", false},
        {"hd/hud.png", "\x89P", "hd/hud.png (not a PNG)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case begins with a new complete folder, so the damage of the case before can not
        // show up in its lists.
        SetUp();
        if (c.bytes)
            write(c.file, c.bytes);
        else
            fs::remove(root_ / c.file);
        const AssetProblems p = checkAssets(root_.string());
        EXPECT_EQ(p.missing, c.missing ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
        EXPECT_EQ(p.damaged, c.missing ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
    }
}

TEST_F(AssetFolder, AFolderWithoutItsManifestIsNotTheGamesData)
{
    fs::remove(root_ / "manifest.txt");
    EXPECT_EQ(checkAssets(root_.string()).missing, std::vector<std::string>{"manifest.txt"});
    write("manifest.txt", "image\n");
    EXPECT_EQ(checkAssets(root_.string()).damaged, std::vector<std::string>{"manifest.txt (not a list of assets)"});
}

TEST_F(AssetFolder, TheMessageSaysWhereItLookedAndWhatIsWrong)
{
    AssetRootSearch search{"/usr/share/games/cragtrek", {"/usr/games/assets", "/usr/share/games/cragtrek"}};
    AssetProblems p;
    for (int i = 0; i < 20; ++i)
        p.missing.push_back("sd/tree" + std::to_string(i) + ".png");
    p.damaged.push_back("audio/beep.mp3 (empty)");
    const std::string text = describeAssetProblems(search, p);
    EXPECT_NE(text.find("data in /usr/share/games/cragtrek is incomplete: 20 missing, 1 damaged"), std::string::npos)
        << text;
    EXPECT_NE(text.find("missing: sd/tree0.png"), std::string::npos);
    // 20 missing and 1 damaged make 21 problems; 12 are listed and 9 are left for the count.
    EXPECT_NE(text.find("and 9 more"), std::string::npos) << text;
    EXPECT_NE(text.find("Looked in: /usr/games/assets /usr/share/games/cragtrek"), std::string::npos) << text;
    EXPECT_NE(text.find("--asset-dir"), std::string::npos);
}

TEST_F(AssetFolder, TheDataIsFoundFromTheExecutableInTheBuildTreeOrTheInstalledLayout)
{
    // An unpacked install: usr/games/cragtrek and usr/share/games/cragtrek.
    const fs::path prefix = root_ / "unpacked" / "usr";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share" / "games");
    fs::create_directory_symlink(root_, prefix / "share" / "games" / "cragtrek");
    // The empty first argument means no folder was asked for. The place beside the executable is
    // tried first and the shared one second, so two were looked in.
    AssetRootSearch installed = findAssetRoot("", (prefix / "games").string() + "/");
    EXPECT_EQ(installed.root, fs::weakly_canonical(root_).string());
    EXPECT_EQ(installed.lookedIn.size(), 2u);

    // Beside the executable wins: that is how the build tree runs.
    fs::create_directory_symlink(root_, prefix / "games" / "assets");
    EXPECT_EQ(findAssetRoot("", (prefix / "games").string()).lookedIn.size(), 1u);

    // Nowhere: the installed place is the one reported, with both looked in.
    const AssetRootSearch none = findAssetRoot("", (root_ / "elsewhere").string());
    EXPECT_EQ(none.lookedIn.size(), 2u);
    EXPECT_EQ(none.root, none.lookedIn.back());
    EXPECT_EQ(findAssetRoot("/opt/data/", "/usr/games").root, "/opt/data");
}

} // namespace
