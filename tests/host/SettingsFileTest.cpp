/*
 * Checks the settings file from the choice of its path to its bytes on disk. format and write turn
 * settings into text, and read and parse turn text back into settings together with a list of
 * problems. A bad line costs only its own value, which goes back to its default, while a file that
 * can not be read at all gives the defaults and a warning that it will not be replaced.
 */
#include "settings/SettingsFile.h"

#include "../game/state/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(SettingsFile, LivesInTheXdgConfigFolderOnlyWhenThatIsAbsolute)
{
    // An XDG folder that is relative, empty or unset gives way to the home folder. If that is not
    // absolute either, the path is empty, meaning there is no file to use.
    EXPECT_EQ(settingsFile::pathFor("/cfg/", "/home/a"), "/cfg/cragtrek/settings.ini");
    EXPECT_EQ(settingsFile::pathFor("cfg", "/home/a"), "/home/a/.config/cragtrek/settings.ini");
    EXPECT_EQ(settingsFile::pathFor(nullptr, "/home/a/"), "/home/a/.config/cragtrek/settings.ini");
    EXPECT_EQ(settingsFile::pathFor("", "home/a"), "");
    EXPECT_EQ(settingsFile::pathFor(nullptr, nullptr), "");
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    DesktopSettings s;
    s.musicVolume = 0;
    s.soundVolume = 35;
    s.fullscreen = true;
    s.windowWidth = 900;
    s.windowHeight = 400;
    s.language = "zh";
    s.steering = SteeringChoice::Buttons;
    s.keys = {{"accelerate", "Right, D"}, {"brake", "Left"}};
    const SettingsRead read = settingsFile::parse(settingsFile::format(s));
    EXPECT_EQ(read.settings, s);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(settingsFile::parse(settingsFile::format(DesktopSettings{})).settings, DesktopSettings{});
}

// Each file keeps the defaults except where its good lines say otherwise, and reports
// exactly the lines it could not use.
TEST(SettingsFile, GarbageFallsBackToTheDefaultOfEachValue)
{
    struct Case {
        const char* name;
        std::string text;
        int music;
        int width;
        bool fullscreen;
        std::vector<std::string> problems;
    };
    const DesktopSettings d;
    static const char kBinary[] = "\x7f"
                                  "ELF\x02\x01\x01\0\0\0[sound]\0music=3\n\xff\xfe";
    const Case cases[] = {
        {"empty", "", d.musicVolume, d.windowWidth, false, {}},
        {"comments and blanks", "# hi\n\n; there\n   \n", d.musicVolume, d.windowWidth, false, {}},
        {"half a line at the end", "[sound]\nmusic = 4", 4, d.windowWidth, false, {}},
        {"cut inside a key", "[sound]\nmus", d.musicVolume, d.windowWidth, false, {"line 2"}},
        {"binary", std::string(kBinary, sizeof kBinary - 1), d.musicVolume, d.windowWidth, false, {"line 1", "line 2"}},
        {"out of range",
         "[sound]\nmusic = 101\n[window]\nwidth = 100\nheight = -5\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 2 (music)", "line 4 (width)", "line 5 (height)"}},
        {"overflowing number",
         "[window]\nwidth = 99999999999999999999\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 2 (width)"}},
        {"not a number",
         "[sound]\nmusic = 50%\nmusic2 = loud\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 2 (music)"}},
        {"bad word",
         "[window]\nfullscreen = maybe\n[game]\nlanguage = fr\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 2 (fullscreen)", "line 4 (language)"}},
        {"duplicate keys: the last counts",
         "[sound]\nmusic = 10\nmusic = 20\n",
         20,
         d.windowWidth,
         false,
         {"line 3 (music) repeats line 2"}},
        {"a bad repeat undoes the earlier value",
         "[sound]\nmusic = 10\nmusic = x\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 3 (music)", "line 3 (music) repeats line 2"}},
        {"unknown keys and sections are skipped",
         "[sound]\nreverb = 3\n[future]\nmusic = 7\n[window]\nfullscreen=yes\n",
         d.musicVolume,
         d.windowWidth,
         true,
         {}},
        {"a key outside any section", "music = 5\n", d.musicVolume, d.windowWidth, false, {}},
        {"broken section header", "[window\nwidth = 900\n", d.musicVolume, d.windowWidth, false, {"line 1"}},
        {"no key", "[window]\n= 900\n", d.musicVolume, d.windowWidth, false, {"line 2"}},
        {"CRLF and spaces", "[window]\r\n  width\t=  900 \r\n", d.musicVolume, 900, false, {}},
        {"a very long line",
         "[sound]\nmusic = " + std::string(600, '1') + "\n",
         d.musicVolume,
         d.windowWidth,
         false,
         {"line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsRead read = settingsFile::parse(c.text);
        EXPECT_EQ(read.settings.musicVolume, c.music);
        EXPECT_EQ(read.settings.windowWidth, c.width);
        EXPECT_EQ(read.settings.fullscreen, c.fullscreen);
        EXPECT_EQ(read.problems, c.problems);
        // Bad lines do not make the file unreadable; that state is kept for a file whose content
        // could not be taken in at all.
        EXPECT_TRUE(read.unreadable.empty());
        const std::string warning = settingsFile::warning("/c/settings.ini", read);
        EXPECT_EQ(warning.empty(), c.problems.empty());
        // The warning stays on one line however many problems it lists.
        EXPECT_EQ(warning.find('\n'), std::string::npos);
    }
}

TEST(SettingsFile, KeysTakeOnlyWhatTheBindingsUnderstand)
{
    const SettingsRead read = settingsFile::parse(
        "[keys]\naccelerate = Right, NoSuchKey\nbrake = W, PadLB\nback = X\nfuture_action = Q\npause =\n");
    // One unknown key rejects the whole accelerate line, Right included. An empty value is kept,
    // since it means an action without keys.
    const std::vector<std::pair<std::string, std::string>> kept{{"brake", "W, PadLB"}, {"pause", ""}};
    EXPECT_EQ(read.settings.keys, kept) << "the back key is not the player's to move; an unknown action is skipped";
    EXPECT_EQ(read.problems, std::vector<std::string>{"line 2 (accelerate)"});
}

TEST(SettingsFile, AFileThatCanNotBeReadIsNeitherUsedNorToBeReplaced)
{
    TempDir dir;
    const std::string huge = dir.file("huge.ini");
    // The # characters alone reach the size limit, so the file is over it. Its first lines are
    // good, yet none of them may be used.
    std::ofstream(huge) << "[sound]\nmusic = 5\n" << std::string(settingsFile::kMaxBytes, '#') << "\n";
    std::filesystem::create_directory(dir.file("folder.ini"));

    for (const std::string& path : {huge, dir.file("folder.ini")}) {
        SCOPED_TRACE(path);
        const SettingsRead read = settingsFile::read(path);
        EXPECT_FALSE(read.unreadable.empty());
        EXPECT_EQ(read.settings, DesktopSettings{});
        EXPECT_NE(settingsFile::warning(path, read).find("will not replace"), std::string::npos);
    }
    // A missing file is no problem: it gives no warning and is not marked unreadable.
    const SettingsRead missing = settingsFile::read(dir.file("none.ini"));
    EXPECT_TRUE(missing.unreadable.empty());
    EXPECT_TRUE(settingsFile::warning("x", missing).empty());
}

TEST(SettingsFile, WritingMakesTheFolderAndFailsWhereNoneCanBeMade)
{
    TempDir dir;
    DesktopSettings s;
    s.soundVolume = 12;
    // Neither folder on this path exists yet, so write must make both.
    const std::string path = dir.file("config/cragtrek/settings.ini");
    ASSERT_TRUE(settingsFile::write(path, s).ok());
    EXPECT_EQ(settingsFile::read(path).settings, s);

    // A file where the folder should be: no user can create the folder, root included.
    std::ofstream(dir.file("blocked")) << "x";
    const AtomicFile::Result blocked = settingsFile::write(dir.file("blocked/cragtrek/settings.ini"), s);
    EXPECT_FALSE(blocked.ok());
    EXPECT_FALSE(blocked.reason.empty());
}

} // namespace
