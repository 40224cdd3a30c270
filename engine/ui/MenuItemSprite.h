#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by up to three images: normal, selected (while pressed) and disabled.
// Without a selected image the normal one stays while pressed; without a disabled image the
// normal one shows when disabled. Colour and opacity apply to every image. The content size
// is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    MenuItemSprite() = default;

private:
    void replace(Node*& slot, Node* image);
    void showCurrentImage();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
