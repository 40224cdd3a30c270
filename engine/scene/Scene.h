#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: the size of the window, placed at its lower-left
// corner whatever the anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene();
};

} // namespace engine
