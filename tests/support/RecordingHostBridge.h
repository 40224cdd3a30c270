#pragma once

#include "services/HostBridge.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Writes down every host call so tests can say "the banner was hidden" or "the store
// link was opened"; hasGS answers what the test set, 1 otherwise.
class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        std::string name; // "showAD", "showIT", "hasGS", "openURL", ...
        int code = 0;     // showIT and hasGS
        std::string link; // openURL
    };

    // Installs itself for its lifetime and puts the stub back when destroyed.
    RecordingHostBridge() { install(this); }
    ~RecordingHostBridge() override;
    RecordingHostBridge(const RecordingHostBridge&) = delete;
    RecordingHostBridge& operator=(const RecordingHostBridge&) = delete;

    void showAD() override { record("showAD"); }
    void hideAD() override { record("hideAD"); }
    void showCB() override { record("showCB"); }
    void showIT(int code) override { record("showIT", code); }
    void shareME() override { record("shareME"); }
    int hasGS(int code) override;
    void openURL(const char* link) override { record("openURL", 0, link); }

    void setHasGSAnswer(int code, int answer) { answers_[code] = answer; }

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    int count(std::string_view name) const;
    // The link of the last openURL, empty if none.
    std::string lastLink() const;

private:
    void record(const char* name, int code = 0, const char* link = "");

    std::vector<Call> calls_;
    std::map<int, int> answers_;
};
