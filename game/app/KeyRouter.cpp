#include "app/KeyRouter.h"

#include "overlays/HelpOverlay.h"
#include "state/KeyActionTarget.h"
#include "state/KeyBindings.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"

namespace {

struct MenuMove {
    KeyAction action;
    engine::FocusMove move;
};

constexpr MenuMove kMoves[] = {
    {KeyAction::MenuUp, engine::FocusMove::Up},     {KeyAction::MenuDown, engine::FocusMove::Down},
    {KeyAction::MenuLeft, engine::FocusMove::Left}, {KeyAction::MenuRight, engine::FocusMove::Right},
    {KeyAction::MenuNext, engine::FocusMove::Next}, {KeyAction::MenuPrevious, engine::FocusMove::Previous},
};

KeyActionTarget* targetUnder(engine::Node* node)
{
    if (!node)
        return nullptr;
    if (auto* target = dynamic_cast<KeyActionTarget*>(node))
        return target;
    for (engine::Node* child : node->children())
        if (KeyActionTarget* target = targetUnder(child))
            return target;
    return nullptr;
}

} // namespace

void KeyRouter::install()
{
    static KeyRouter router;
    engine::Director& director = engine::Director::shared();
    if (!engine::FocusRing::current())
        director.setOverlayNode(engine::FocusRing::create());
    director.touchDispatcher().setKeyPressHandler(&router);
}

void KeyRouter::keyPressed(const engine::KeyPress& press)
{
    engine::Director& director = engine::Director::shared();
    if (director.isInTransition())
        return;
    const KeyBindings& bindings = KeyBindings::current();
    // The help lies over everything: it only closes.
    if (HelpOverlay* help = HelpOverlay::shown()) {
        if (bindings.matches(KeyAction::Help, press.input) || bindings.matches(KeyAction::MenuPress, press.input))
            help->close();
        else if (!press.input.isKey() && bindings.matches(KeyAction::Back, press.input))
            director.touchDispatcher().dispatchBackKey();
        return;
    }
    if (KeyActionTarget* target = targetUnder(director.runningScene()))
        for (int a = 0; a < KeyBindings::kActionCount; ++a) {
            const auto action = static_cast<KeyAction>(a);
            if (bindings.matches(action, press.input) && target->keyAction(action))
                return;
        }
    if (!press.repeat && bindings.matches(KeyAction::Help, press.input)) {
        HelpOverlay::toggle();
        return;
    }
    engine::FocusRing* ring = engine::FocusRing::current();
    for (const MenuMove& m : kMoves)
        if (ring && bindings.matches(m.action, press.input)) {
            ring->move(m.move);
            return;
        }
    if (ring && !press.repeat && bindings.matches(KeyAction::MenuPress, press.input)) {
        ring->press();
        return;
    }
    if (!bindings.matches(KeyAction::Back, press.input))
        return;
    // A back key is a key too: the ring shows on what the next screen or question focused,
    // so that the Enter after it presses that and not only shows the ring.
    if (ring)
        ring->setShown(true);
    // The keyboard's back keys reach the game from the host directly as well; a pad's only here.
    if (!press.input.isKey())
        director.touchDispatcher().dispatchBackKey();
}
