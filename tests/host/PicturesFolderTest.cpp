/*
 * Checks where screenshots go: the folder the desktop's tool names, or the fallback, and a file
 * name not yet taken.
 */
#include "PicturesFolder.h"

#include "../game/state/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// A stand-in for xdg-user-dir that prints one line and exits with a status.
std::string fakeTool(const TempDir& dir, const std::string& name, const std::string& output, int status)
{
    const std::string path = dir.file(name);
    // The output sits in single quotes in the script, so it must hold none itself. The stream
    // closes at the end of this statement, before the script is made executable and run.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' '" << output << "'\nexit " << status << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(PicturesFolder, TakesTheDesktopsFolderOnlyWhenItIsARealDirectory)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("Pictures"));
    struct Case {
        std::string tool;
        std::string expected;
    };
    // An answer counts only if the tool exits with 0 and names an absolute path of an existing
    // directory.
    const Case cases[] = {
        {fakeTool(dir, "good", dir.file("Pictures"), 0), dir.file("Pictures")},
        {fakeTool(dir, "missing_dir", dir.file("Nope"), 0), "/data"},
        {fakeTool(dir, "relative", "Pictures", 0), "/data"},
        {fakeTool(dir, "failing", dir.file("Pictures"), 1), "/data"},
        {dir.file("no-such-tool"), "/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picturesFolder("/data", c.tool), c.expected) << c.tool;
}

TEST(PicturesFolder, AScreenshotNeverOverwritesAnother)
{
    TempDir dir;
    const std::time_t when = 1767000000;
    const std::string first = screenshotPath(dir.path(), when);
    EXPECT_EQ(first.rfind(dir.path() + "/cragtrek_", 0), 0u) << first;
    std::ofstream(first) << "x";
    // The time is the same, so it is the file just written that makes this call choose another
    // name.
    const std::string second = screenshotPath(dir.path(), when);
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(second));
}

} // namespace
