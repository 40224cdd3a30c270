#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: the size of the window, placed at its lower-left
// corner whatever the anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A scene that changes slowly may ask to be drawn less often than the director's
    // interval (seconds; 0, the default, keeps the director's).
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene();

private:
    double frameInterval_ = 0.0;
};

} // namespace engine
