#include "engine/render/Label.h"

#include "engine/render/FontCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};

} // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    return create(text, fontFile, fontSize, Size(), TextAlignment::Center);
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextAlignment alignment)
{
    Label* label = new Label();
    return static_cast<Label*>(
        autoreleased(label, label->initWithString(text, fontFile, fontSize, dimensions, alignment)));
}

bool Label::initWithString(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                           TextAlignment alignment)
{
    if (!Sprite::init())
        return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    render();
}

void Label::render()
{
    const float scale = Director::shared().contentScaleFactor();
    const Size box = dimensions_;
    TTF_Font* font = FontCache::shared().font(fontFile_, std::max(1, static_cast<int>(std::lround(fontSize_ * scale))));

    SDL_Surface* converted = nullptr;
    if (font && !text_.empty()) {
        TTF_SetFontWrappedAlign(font, kWrapAlign[static_cast<int>(alignment_)]);
        const Uint32 wrap = box.width > 0 ? static_cast<Uint32>(box.width * scale) : 0;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (surface) {
            converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
        }
    }

    const int textW = converted ? converted->w : 0;
    const int textH = converted ? converted->h : 0;
    // Without dimensions the texture is the text itself; with them, the box.
    const int w = box.width > 0 ? static_cast<int>(std::lround(box.width * scale)) : textW;
    const int h = box.height > 0 ? static_cast<int>(std::lround(box.height * scale)) : textH;
    if (w <= 0 || h <= 0) {
        if (converted)
            SDL_FreeSurface(converted);
        setTextureRect(Rect(Vec2(), Size(box.width, box.height)));
        return;
    }

    // One buffer for every label: a HUD text changing each second then needs no new memory.
    static std::vector<std::uint8_t> pixels;
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (converted) {
        const int x0 = alignment_ == TextAlignment::Left ? 0
                       : alignment_ == TextAlignment::Right ? w - textW
                                                            : (w - textW) / 2;
        const int y0 = (h - textH) / 2;
        SDL_LockSurface(converted);
        for (int row = 0; row < textH; ++row) {
            const int y = y0 + row;
            if (y < 0 || y >= h)
                continue;
            const int from = std::max(0, -x0);
            const int to = std::min(textW, w - x0);
            if (to <= from)
                continue;
            const auto* src = static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch + from * 4;
            std::memcpy(&pixels[(static_cast<std::size_t>(y) * w + x0 + from) * 4], src,
                        static_cast<std::size_t>(to - from) * 4);
        }
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
    }

    if (Texture2D* current = texture()) {
        current->updateData(pixels.data(), w, h, scale);
    } else {
        setTexture(Texture2D::createWithData(pixels.data(), w, h, scale));
    }
    setTextureRect(Rect(Vec2(), Size(w / scale, h / scale)));
}

} // namespace engine
