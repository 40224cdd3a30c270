#pragma once

#include "services/ScreenServices.h"

#include "engine/scene/Node.h"

// The driving keys (or pad buttons, with a controller in), shown in a small board over the
// first run of a level for a few seconds of driving, so that a player new to the game need
// not look them up before the clock runs. It waits (hidden) while the run is paused, fades
// out and goes, or goes at once when the run ends first. Only hosts with a keyboard ask for it: on a phone the
// on-screen buttons say it all.
class KeyHint : public engine::Node {
public:
    static constexpr int kTag = 0x4b48;
    static constexpr float kSeconds = 6.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Whether runs show the hint at all; off until the host turns it on.
    static void setWanted(bool wanted);
    // The hint for a run of level: null when not wanted, when the level has a finished run
    // on record, or when it was shown on this level already since the game started.
    static KeyHint* forLevel(int level, const ScreenServices& services);
    // Forgets the levels shown, as a new start of the game would.
    static void forgetShown();

    bool init(const ScreenServices& services);
    bool init() override;
    // Its words in the language now chosen, its time going on.
    void relabel();
    // Where it stands on the screen as it is now (again after the window changes size).
    void place();
    void update(float dt) override;
    float shownFor() const { return shownFor_; }

private:
    void build();

    GameManager* game_ = nullptr;
    const Language* language_ = nullptr;
    float shownFor_ = 0.0f;
};
