/*
 * Checks what the desktop answers to the game's host calls: which links may be opened, how a link
 * reaches the opener program, and what is logged. The opener runs as a separate process, so those
 * tests put a script in its place and watch for the file it writes.
 */
#include "DesktopHostBridge.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

TEST(DesktopHostBridge, OnlyPlainWebLinksAreOpenable)
{
    // The scheme may be in either case and something must follow it; spaces, tabs and line breaks
    // are refused. Shell characters pass, because the opener gets the link as one argument.
    const std::pair<const char*, bool> cases[] = {
        {"https://quillmere.example/cragtrek", true},
        {"http://quillmere.example/?a=1&b=$(x)", true},
        {"HTTPS://quillmere.example", true},
        {"https://", false},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"https://a\tb", false},
        {"", false},
        {nullptr, false},
    };
    for (auto [link, ok] : cases)
        EXPECT_EQ(DesktopHostBridge::isOpenableLink(link), ok) << (link ? link : "(null)");
}

TEST(DesktopHostBridge, AdvertRequestsAreLoggedAndHasGSAnswersNoAdvertsUnlessSet)
{
    engine::LogCapture log;
    DesktopHostBridge standard;
    standard.showAD();
    standard.hideAD();
    standard.showCB();
    standard.showIT(1);
    standard.shareME();
    for (int code : {0, 1, 2, 3, 5})
        EXPECT_EQ(standard.hasGS(code), 0) << code;
    EXPECT_EQ(DesktopHostBridge(1).hasGS(2), 1);
    for (const char* line : {"showAD", "hideAD", "showCB", "showIT 1", "shareME"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// A stand-in opener that writes its arguments, one per line, where the test can see them.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("cragtrek-opener-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        script = dir / "opener";
        output = dir / "args";
        // The arguments go to a .tmp file that is then renamed, so once the output exists it is
        // complete and the waiting test can not read half of it.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << output.string()
                              << ".tmp\"\nmv \"" << output.string() << ".tmp\" \"" << output.string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string waitForArgs()
    {
        // The opener runs on its own, so this polls up to 500 times 10 ms, about 5 s. If no file
        // comes, the stream does not open and the result is empty.
        for (int i = 0; i < 500 && !std::filesystem::exists(output); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir, script, output;
};

TEST_F(FakeOpener, LinkReachesTheOpenerAsOneUninterpretedArgument)
{
    DesktopHostBridge bridge(1, script.string());
    const char* link = "https://quillmere.example/a;touch${IFS}pwned?x='1'&y=$(id)";
    bridge.openURL(link);
    // One argument means one line. Had a shell read the link, the semicolon would have split it
    // and $(id) would have been replaced.
    EXPECT_EQ(waitForArgs(), std::string(link) + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(FakeOpener, RefusedLinkStartsNothing)
{
    engine::LogCapture log;
    DesktopHostBridge bridge(1, script.string());
    bridge.openURL("file:///etc/passwd");
    // An absence can not be polled for; the pause gives an opener started by mistake time to write
    // its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(log.contains("openURL refused: not a web link"));
}

TEST(DesktopHostBridgeOpener, MissingOpenerIsLoggedNotFatal)
{
    engine::LogCapture log;
    DesktopHostBridge bridge(1, "/nonexistent/cragtrek-opener");
    bridge.openURL("https://quillmere.example");
    bool logged = false;
    // Only the beginning is compared, so a reason may follow the path.
    for (const auto& line : log.lines())
        logged = logged || line.rfind("can not start /nonexistent/cragtrek-opener", 0) == 0;
    EXPECT_TRUE(logged);
}

} // namespace
