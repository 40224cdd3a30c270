/*
 * Makes reading or saving the progress fail and checks what the screens tell the player. An
 * unreadable file leaves a lasting reminder after the full message, while a single failed save is
 * told once and then cleared.
 */
#include "OverlayStage.h"

#include "menus/ProgressNotice.h"
#include "menus/mainMenuLayer.h"
#include "state/FileCalls.h"

#include "engine/scene/Label.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

class ProgressNoticeTest : public OverlayStage {
protected:
    static std::string shown()
    {
        const ProgressNotice* notice = find<ProgressNotice>();
        // A hidden notice counts as none, so an empty string means that the player sees nothing.
        if (!notice || !notice->isVisible())
            return {};
        const engine::Label* label = find<engine::Label>(const_cast<ProgressNotice*>(notice));
        return label ? label->string() : std::string();
    }
    // Hides the stage's own says(): this one looks for words within the notice, not for a label's
    // whole text.
    static bool says(const std::string& words) { return shown().find(words) != std::string::npos; }
};

TEST_F(ProgressNoticeTest, MainMenuTellsThatTheProgressCouldNotBeReadAndKeepsAReminder)
{
    TempDir unreadable;
    // A named pipe takes the place of the progress file, so reading it as a file fails.
    ASSERT_EQ(::mkfifo(unreadable.file("profiledata").c_str(), 0600), 0);
    GameState::setDataDirectory(unreadable.path());
    show(mainMenuLayer::scene());
    frames(1);
    EXPECT_TRUE(says("could not be read")) << shown();
    EXPECT_TRUE(says("nothing will be saved until the game is restarted")) << shown();

    seconds(ProgressNotice::kShowSeconds + 0.5f);
    EXPECT_EQ(shown(), "Progress is not being saved.");

    // The next screen does not tell it all again, but still reminds.
    show(mainMenuLayer::scene());
    frames(1);
    EXPECT_EQ(shown(), "Progress is not being saved.");
}

TEST_F(ProgressNoticeTest, DrivingSceneTellsOfAFailedSaveAtTheEndOfARun)
{
    drive(3);
    frames(1);
    EXPECT_EQ(shown(), "");

    // Fails each write as a full disk would, with errno set and -1 returned.
    FileCalls::current().write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
    GameState::sharedGameState()->save();
    // Real calls are back before the next frame, so only that one save has failed.
    FileCalls::current() = FileCalls::real();
    frames(1);
    EXPECT_TRUE(says("could not be saved")) << shown();
    EXPECT_TRUE(says("No space left on device")) << shown();

    seconds(ProgressNotice::kShowSeconds + 0.5f);
    EXPECT_EQ(shown(), "") << "saving still works, so nothing stays";
}

} // namespace
