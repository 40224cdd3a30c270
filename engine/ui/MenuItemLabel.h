#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item showing a label (any node; usually a Label). It grows by zoomFactor while
// pressed and turns disabledColor when disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = {});
    bool initWithLabel(Node* label, Callback callback);

    Node* label() const { return label_; }
    void setDisabledColor(Color3B color);
    Color3B disabledColor() const { return disabledColor_; }
    void setZoomFactor(float factor) { zoomFactor_ = factor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;

protected:
    MenuItemLabel() = default;

private:
    Node* label_ = nullptr;
    Color3B enabledColor_;
    Color3B disabledColor_{126, 126, 126};
    float zoomFactor_ = 1.2f;
    float restScale_ = 1.0f;
};

} // namespace engine
