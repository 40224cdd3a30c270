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
    if (placed_ && placedFor_ == position_)
        return;
    // The container itself moves by position; each child takes back what its ratio omits.
    for (const Layout& l : layout_)
        l.child->setPosition(Vec2(l.offset.x + position_.x * l.ratio.x - position_.x,
                                  l.offset.y + position_.y * l.ratio.y - position_.y));
    placedFor_ = position_;
    placed_ = true;
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    place();
    Node::visit(renderer, parentTransform, parentOpacity);
}

} // namespace engine
