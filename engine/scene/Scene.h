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
    Scene();
};

} // namespace engine
