#pragma once

#include "services/HostBridge.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The desktop game's host. There are no adverts on the desktop: every advert question is
// answered so that no notice, stand-in or video reward appears, and the result overlay
// offers sharing instead. Sharing saves a screenshot (the host window takes it when the
// next frame is drawn); web links open in the user's browser through the desktop's
// opener, started directly (never through a shell) and only for http and https links.
class DesktopHostBridge : public HostBridge {
public:
    // 0 to every code: no interstitial, the share button, the alternative link.
    static constexpr int kNoAdverts = 0;

    // A fixed answer to every hasGS question, for tests of the advert paths.
    explicit DesktopHostBridge(std::optional<int> hasGSAnswer = {}, std::string opener = "xdg-open");
    ~DesktopHostBridge() override;
    DesktopHostBridge(const DesktopHostBridge&) = delete;
    DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

    void showAD() override;
    void hideAD() override;
    void showCB() override;
    void showIT(int code) override;
    void shareME() override;
    int hasGS(int code) override;
    void openURL(const char* link) override;

    // A web link that is safe to hand to an opener: http or https, printable ASCII only.
    static bool isOpenableLink(const char* link);

    // Once a frame: notes openers that have finished, telling the player of one that failed.
    void update();
    // True once after a share press, when the host should save the next frame drawn.
    bool takeShareRequest();
    // What became of the screenshot; the player is told either way.
    void shareSaved(const std::string& path);
    void shareFailed(const std::string& reason);

private:
    std::optional<int> hasGSAnswer_;
    std::string opener_;
    std::vector<pid_t> children_;
    bool shareRequested_ = false;
};
