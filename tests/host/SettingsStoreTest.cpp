/*
 * Checks the store that loads the settings, hands them out for editing and writes them back on
 * save. It writes only after a change, leaves alone what it could not read, and does not repeat
 * its log line when saving fails again. The tests watch both the log and the file itself.
 */
#include "settings/SettingsStore.h"

#include "../game/state/TempDir.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Counts the lines that contain the text, so a result of 1 shows the message was logged and not
// repeated.
long linesWith(const engine::LogCapture& log, const std::string& text)
{
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(SettingsStore, GarbageStartsWithTheDefaultsSaysSoOnceAndIsReplacedOnlyByAChange)
{
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    std::ofstream(path) << "[sound]\nmusic = very loud\n\x01\x02\x03garbage\n[window]\nwidth = 12\n";
    engine::LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(store.settings(), DesktopSettings{});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(linesWith(log, "line 2 (music), line 3, line 5 (width)"), 1);

    EXPECT_TRUE(store.save());
    const std::vector<std::uint8_t> bytes = readBytes(path);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("garbage"), std::string::npos)
        << "nothing changed, so the file stays as the player left it";
    store.edit().soundVolume = 40;
    EXPECT_TRUE(store.save());
    // A new store reads the file again, so this shows what reached the disk, not what the first
    // store holds.
    EXPECT_EQ(SettingsStore(path).settings().soundVolume, 40);
    EXPECT_TRUE(SettingsStore(path).readWarning().empty());
}

TEST(SettingsStore, AFolderThatCanNotBeWrittenLeavesTheGameRunningAndIsToldOnce)
{
    TempDir dir;
    std::ofstream(dir.file("config")) << "not a folder";
    engine::LogCapture log;
    SettingsStore store(dir.file("config/cragtrek/settings.ini"));
    // Nothing can be read below a plain file, and that counts as having no settings yet, not as an
    // unreadable file.
    EXPECT_TRUE(log.lines().empty());
    store.edit().musicVolume = 10;
    EXPECT_FALSE(store.save());
    store.edit().musicVolume = 20;
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.saveProblem().empty());
    EXPECT_EQ(store.settings().musicVolume, 20) << "the run keeps what the player chose";
    EXPECT_EQ(linesWith(log, "can not save the settings"), 1);
}

TEST(SettingsStore, AnUnreadableFileIsNeverOverwritten)
{
    TempDir dir;
    const std::string path = dir.file("settings.ini");
    std::filesystem::create_directory(path);
    engine::LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(linesWith(log, "will not replace the file"), 1);
    store.edit().fullscreen = true;
    // The directory at the path counts as an unreadable file, so save refuses though a setting has
    // changed.
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
