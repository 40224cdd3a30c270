#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A container whose children follow its screen position at their own rate: a child added
// with ratio r and offset o is shown on screen at r * X + o, where X is where the
// container's origin is on screen. Ratio (0, 0) pins a child to the screen; a small ratio
// makes a backdrop drift slowly behind a moving camera. Children are placed as the
// container is drawn (and when they are added).
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();
    using Node::addChild;
    void addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset);
    // Takes effect when the container is next drawn.
    void setOffset(Node* child, Vec2 offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ParallaxNode() = default;

private:
    struct Layout {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    void place(const AffineTransform& world);

    std::vector<Layout> layout_;
};

} // namespace engine
