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

// Copies the blended text (ARGB8888 pixels) into an RGBA image of w x h at (x0, y0), clipped
// to it. Converting here spares SDL a second surface.
void copyText(SDL_Surface& text, int x0, int y0, int w, int h, std::uint8_t* rgba)
{
    const int from = std::max(0, -x0);
    const int to = std::min(text.w, w - x0);
    SDL_LockSurface(&text);
    for (int row = std::max(0, -y0); row < text.h && y0 + row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(text.pixels) + row * text.pitch;
        std::uint8_t* out = rgba + (static_cast<std::size_t>(y0 + row) * w + x0 + from) * 4;
        for (int x = from; x < to; ++x, out += 4) {
            Uint32 p;
            std::memcpy(&p, src + x * 4, 4);
            out[0] = static_cast<std::uint8_t>(p >> 16);
            out[1] = static_cast<std::uint8_t>(p >> 8);
            out[2] = static_cast<std::uint8_t>(p);
            out[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    SDL_UnlockSurface(&text);
}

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

    SDL_Surface* text = nullptr;
    if (font && !text_.empty()) {
        TTF_SetFontWrappedAlign(font, kWrapAlign[static_cast<int>(alignment_)]);
        // SDL frees a pixel format with the last surface in it; keeping one alive spares
        // making it again for every text.
        [[maybe_unused]] static SDL_PixelFormat* const textFormat = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
        const SDL_Color white{255, 255, 255, 255};
        const Uint32 wrap = box.width > 0 ? static_cast<Uint32>(box.width * scale) : 0;
        // A single line skips the wrapping pass and the line buffers it allocates.
        text = wrap == 0 && text_.find('\n') == std::string::npos
                   ? TTF_RenderUTF8_Blended(font, text_.c_str(), white)
                   : TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    }

    const int textW = text ? text->w : 0;
    const int textH = text ? text->h : 0;
    // Without dimensions the texture is the text itself; with them, the box.
    const int w = box.width > 0 ? static_cast<int>(std::lround(box.width * scale)) : textW;
    const int h = box.height > 0 ? static_cast<int>(std::lround(box.height * scale)) : textH;
    if (w <= 0 || h <= 0) {
        SDL_FreeSurface(text);
        setTextureRect(Rect(Vec2(), Size(box.width, box.height)));
        return;
    }

    // One buffer for every label, grown in steps: a HUD text changing each second then needs
    // no new memory.
    static std::vector<std::uint8_t> pixels;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    if (bytes > pixels.capacity())
        pixels.reserve(std::max(bytes, 2 * pixels.capacity()));
    pixels.assign(bytes, 0);
    if (text) {
        const int x0 = alignment_ == TextAlignment::Left ? 0
                       : alignment_ == TextAlignment::Right ? w - textW
                                                            : (w - textW) / 2;
        copyText(*text, x0, (h - textH) / 2, w, h, pixels.data());
        SDL_FreeSurface(text);
    }

    if (Texture2D* current = texture()) {
        current->updateData(pixels.data(), w, h, scale);
    } else {
        setTexture(Texture2D::createWithData(pixels.data(), w, h, scale));
    }
    setTextureRect(Rect(Vec2(), Size(w / scale, h / scale)));
}

} // namespace engine
