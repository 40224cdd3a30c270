#pragma once

#include "../flow/ScreenStage.h"

#include "driving/mainSceneLayer.h"
#include "menus/ZoomButton.h"
#include "overlays/mainSceneHud.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <string>
#include <vector>

// A driving scene to lay the overlays over.
class OverlayStage : public ScreenStage {
protected:
    mainSceneLayer* drive(int level)
    {
        game().currentLevel = level;
        show(mainSceneLayer::scene2());
        return find<mainSceneLayer>();
    }

    static mainSceneHud* hud() { return find<mainSceneHud>(); }

    // Whether a node shows the image of that name.
    static bool shows(const engine::Node* node, const std::string& image)
    {
        const engine::Texture2D* wanted = engine::TextureCache::shared().textureForKey(image);
        if (auto* button = dynamic_cast<const ZoomButton*>(node))
            node = button->normalImage();
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return wanted && sprite && sprite->texture() == wanted;
    }

    // The zoom buttons of the overlay's button column, top to bottom.
    static std::vector<ZoomButton*> column(engine::Node* overlay)
    {
        std::vector<ZoomButton*> out;
        for (engine::Node* n : overlay->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(n); menu && menu->children().size() >= 5)
                for (engine::Node* item : menu->children())
                    out.push_back(static_cast<ZoomButton*>(item));
        return out;
    }

    // The overlay's direct sprites (not buttons) showing that image.
    static int spritesShowing(engine::Node* overlay, const std::string& image)
    {
        int n = 0;
        for (engine::Node* child : overlay->children())
            if (!dynamic_cast<engine::Menu*>(child) && shows(child, image))
                ++n;
        return n;
    }

    // Every label's text under node, hidden ones too (a toggle's other choice).
    static void texts(const engine::Node* node, std::vector<std::string>& out)
    {
        if (auto* label = dynamic_cast<const engine::Label*>(node))
            out.push_back(label->string());
        for (const engine::Node* child : node->children())
            texts(child, out);
    }
    static bool says(const engine::Node* node, const std::string& text)
    {
        std::vector<std::string> all;
        texts(node, all);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};
