#pragma once

#include "engine/ui/MenuItemSprite.h"

#include <string>

namespace engine {

// A MenuItemSprite made from image files. The normal image must load; a selected or
// disabled image that is named but missing is left out (the texture cache logs it).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected = {},
                                 const std::string& disabled = {}, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);

    // False when the normal image cannot be loaded. Empty names mean no such image.
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Callback callback);

protected:
    MenuItemImage() = default;
};

} // namespace engine
