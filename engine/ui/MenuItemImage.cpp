/*
 * Loads up to three image files as sprites and hands them to MenuItemSprite::initWithImages, which
 * does the rest.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Null for an empty name or an image that did not load.
Sprite* loaded(const std::string& file)
{
    if (file.empty())
        return nullptr;
    Sprite* sprite = Sprite::create(file);
    return sprite && sprite->texture() ? sprite : nullptr;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback)
{
    // The empty braces stand for the disabled name, so loaded() gives null for it without creating
    // a sprite.
    return create(normal, selected, {}, std::move(callback));
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback)
{
    // Checked before the other two are loaded, so a failure here loads nothing more, and create()
    // deletes the item and returns null.
    Sprite* normalSprite = loaded(normal);
    if (!normalSprite)
        return false;
    // The second and third sprites may be null, which the base class accepts as a look that is not
    // there.
    return initWithImages(normalSprite, loaded(selected), loaded(disabled), std::move(callback));
}

} // namespace engine
