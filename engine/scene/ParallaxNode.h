#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A container whose children follow its position at their own rate: a child added with
// ratio r and offset o appears on screen at o + r * (the container's screen position), so a
// backdrop with a small ratio drifts slowly behind a camera that moves the container.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();
    using Node::addChild;
    void addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

protected:
    ParallaxNode() = default;

private:
    struct Layout {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    void place();

    std::vector<Layout> layout_;
    Vec2 placedFor_;
    bool placed_ = false;
};

} // namespace engine
