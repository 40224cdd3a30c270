#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace support {

// The first node of type T under root (the running scene when null), depth first.
template <class T>
T* findNode(engine::Node* root = nullptr)
{
    if (!root)
        root = engine::Director::shared().runningScene();
    if (!root)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(root))
        return t;
    for (engine::Node* child : root->children())
        if (T* t = findNode<T>(child))
            return t;
    return nullptr;
}

} // namespace support
