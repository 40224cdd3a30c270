#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create()
{
    auto* node = new ParallaxNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void ParallaxNode::addChild(Node* child, int zOrder, Vec2 ratio, Vec2 offset)
{
    if (!child || child->parent())
        return Node::addChild(child, zOrder);
    layout_.push_back({child, ratio, offset});
    Node::addChild(child, zOrder);
    placed_ = false;
    place();
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    layout_.erase(std::remove_if(layout_.begin(), layout_.end(), [child](const Layout& l) { return l.child == child; }),
                  layout_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildren(bool cleanup)
{
    layout_.clear();
    Node::removeAllChildren(cleanup);
}

void ParallaxNode::place()
{
    // The ratios apply to where the container stands on screen, so moving any of its
    // ancestors drifts the children as well as moving the container itself.
    Vec2 screen = position_;
    for (const Node* n = parent_; n; n = n->parent())
        screen += n->position();
    if (placed_ && placedFor_ == screen)
        return;
    // The container itself moves by that much; each child takes back what its ratio omits.
    for (const Layout& l : layout_)
        l.child->setPosition(Vec2(l.offset.x + screen.x * l.ratio.x - screen.x,
                                  l.offset.y + screen.y * l.ratio.y - screen.y));
    placedFor_ = screen;
    placed_ = true;
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    place();
    Node::visit(renderer, parentTransform, parentOpacity);
}

} // namespace engine
