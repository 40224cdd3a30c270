#pragma once

namespace engine {

// Whether the next frame can look different from the last one drawn. Whatever changes the
// picture raises it (a node of the running scene, a touch, a key, a new window size); the
// director draws and presents only when it is up, so a screen at rest costs no fill at all.
class RedrawFlag {
public:
    static void raise() { raised_ = true; }
    static bool isRaised() { return raised_; }
    // Lowers it and says whether it was up.
    static bool take()
    {
        const bool was = raised_;
        raised_ = false;
        return was;
    }

private:
    static inline bool raised_ = true;
};

} // namespace engine
