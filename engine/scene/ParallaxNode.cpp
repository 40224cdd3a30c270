/*
 * Keeps a ratio and an offset for children added with them, in a list beside the base node's own.
 * From the container's world transform, place() turns each pair into a local position, when such a
 * child is added and again on each visit.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset)
{
    // A null or already parented child is left to the base and gets no layout entry.
    if (!child || child->parent())
        return Node::addChild(child, zOrder);
    layout_.push_back({child, ratio, offset});
    Node::addChild(child, zOrder);
    place(nodeToWorldTransform());
}

void ParallaxNode::setOffset(Node* child, Vec2 offset)
{
    // Placed as the container is drawn, as every frame.
    for (Layout& l : layout_)
        if (l.child == child)
            l.offset = offset;
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    // layout_ holds bare pointers, so the entry goes before the base lets go of the child.
    layout_.erase(std::remove_if(layout_.begin(), layout_.end(), [child](const Layout& l) { return l.child == child; }),
                  layout_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildren(bool cleanup)
{
    layout_.clear();
    Node::removeAllChildren(cleanup);
}

void ParallaxNode::place(const AffineTransform& world)
{
    // With the origin at screen x 100, ratio 0.5 and offset 10, the child belongs at screen x 60.
    const Vec2 onScreen = world.apply(Vec2());
    const AffineTransform toLocal = world.inverse();
    for (const Layout& l : layout_)
        l.child->setPosition(
            toLocal.apply(Vec2(l.ratio.x * onScreen.x + l.offset.x, l.ratio.y * onScreen.y + l.offset.y)));
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    place(parentTransform * nodeToParentTransform());
    Node::visit(renderer, parentTransform, parentOpacity);
}

} // namespace engine
