/*
 * Shows new progress notices in a band and then hides it or shrinks it to a reminder. On each
 * update the profile's notice count is compared with g_noticesShown; a difference calls
 * showLatest, which starts the timer. Once the time is up, settle looks at whether saving is off
 * and picks the band's resting state. Since the count is shared by all bands, a new screen's band
 * starts in that resting state if nothing new was posted.
 */
#include "menus/ProgressNotice.h"

#include "state/GameState.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace {

constexpr engine::Color4B kBand{40, 16, 8, 210};
constexpr float kBandWidthShare = 0.8f;
constexpr float kBandHeight = 58.0f;
constexpr float kReminderHeight = 20.0f;
constexpr float kMargin = 6.0f;
constexpr float kFontSize = 11.0f;
constexpr const char* kFont = "Moire.ttf";
constexpr const char* kReminder = "Progress is not being saved.";

// Shared by every notice band, so that a notice already read is not shown again on the
// next screen.
unsigned g_noticesShown = 0;

// Puts line breaks between lines but none at the ends: "a" and "b" give "a\nb", and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

ProgressNotice* ProgressNotice::node(const ScreenServices& services)
{
    return engine::createAutoreleased<ProgressNotice>(services);
}

bool ProgressNotice::init(const ScreenServices& services)
{
    services_ = services;
    return init();
}

bool ProgressNotice::init()
{
    const engine::Size win = engine::Director::shared().winSize();
    const float width = win.width * kBandWidthShare;
    if (!initWithColor(kBand, width, kBandHeight))
        return false;
    setPosition((win.width - width) / 2, win.height - kBandHeight - kMargin);
    label_ = engine::Label::create("", kFont, kFontSize, {width - 2 * kMargin, kBandHeight - kMargin},
                                   engine::TextAlignment::Center);
    label_->setPosition(width / 2, kBandHeight / 2);
    addChild(label_);
    setVisible(false);
    // A screen opened after the notice was read still carries the reminder.
    if (services_.profile->noticeCount() == g_noticesShown)
        settle();
    // Without this update would not run, and a notice still waiting at this point would stay
    // hidden.
    scheduleUpdate();
    return true;
}

void ProgressNotice::update(float dt)
{
    const GameState* state = services_.profile;
    // Several notices posted between two updates cause one showing, with the texts joined.
    if (state->noticeCount() != g_noticesShown) {
        g_noticesShown = state->noticeCount();
        showLatest();
        return;
    }
    if (!showing_)
        return;
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds)
        settle();
}

void ProgressNotice::showLatest()
{
    const GameState* state = services_.profile;
    // Settle may have shrunk the band to the reminder's height, so the full size is restored along
    // with the position.
    setContentSize({contentSize().width, kBandHeight});
    label_->setString(joined(state->notices()));
    label_->setPosition(contentSize().width / 2, kBandHeight / 2);
    setPosition(position().x, engine::Director::shared().winSize().height - kBandHeight - kMargin);
    shownFor_ = 0.0f;
    showing_ = true;
    setVisible(true);
}

// After the notice, a reminder stays for as long as nothing can be saved.
void ProgressNotice::settle()
{
    showing_ = false;
    if (!services_.profile->savingOff()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    setContentSize({contentSize().width, kReminderHeight});
    label_->setString(kReminder);
    label_->setPosition(contentSize().width / 2, kReminderHeight / 2);
    // The position is the band's lower edge, so it moves with the height. On a screen 300 high the
    // full band sits at 236 and the reminder at 274, and both end at 294.
    setPosition(position().x, engine::Director::shared().winSize().height - kReminderHeight - kMargin);
}
