/*
 * Turns an Art value into a texture, from the asset file if it exists and loads, otherwise by
 * drawing a simple shape. The table ties each value to a file name, a size in points, a flat
 * colour and a function giving the coverage at a point. Drawing samples that function once per
 * pixel and stores the result as alpha. In the shapes y grows downwards.
 */
#include "SampleArt.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sample {

namespace {

using Shader = float (*)(float x, float y); // coverage 0..1 at a point of the unit square

struct Recipe {
    const char* file;
    int width, height; // points
    std::uint8_t r, g, b;
    Shader coverage;
};

float disc(float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    // The edge fades over the last twentieth of the square: full coverage up to a distance of
    // 0.45, none from 0.5.
    return std::clamp((0.5f - d) * 20.0f, 0.0f, 1.0f);
}

float softDot(float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f) * 2.0f;
    return std::clamp(1.0f - d, 0.0f, 1.0f);
}

float wheel(float x, float y)
{
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    const bool hub = d < 0.18f;
    // The hub is partly transparent, which sets it apart from the solid tyre.
    return hub ? 0.55f : disc(x, y);
}

float truckBody(float x, float y)
{
    const bool bed = y > 0.45f && y < 0.8f;
    const bool cab = x > 0.62f && x < 0.92f && y > 0.15f && y <= 0.45f;
    return bed || cab ? 1.0f : 0.0f;
}

float fir(float x, float y)
{
    const bool trunk = y > 0.85f && std::abs(x - 0.5f) < 0.06f;
    const bool crown = y <= 0.85f && std::abs(x - 0.5f) < y * 0.5f;
    return trunk || crown ? 1.0f : 0.0f;
}

float hill(float x, float y)
{
    // The crest is at 0.6 on both sides and 0.1 in the middle, so copies placed side by side join
    // without a step.
    const float top = 0.35f + 0.25f * std::cos(x * 6.2831f);
    return y > top ? 1.0f : 0.0f;
}

// Entries must stay in the order of the Art enum, because texture() uses the value as the index.
const std::array<Recipe, 7> kRecipes{{
    {"truck.png", 96, 48, 200, 60, 40, truckBody},
    {"wheel.png", 36, 36, 50, 50, 56, wheel},
    {"tree1.png", 48, 80, 40, 110, 80, fir},
    {"stars.png", 32, 32, 255, 240, 180, softDot},
    {"fire.png", 32, 32, 255, 140, 40, softDot},
    {"sample-hill.png", 128, 64, 190, 205, 225, hill},
    {"sample-flake.png", 16, 16, 255, 255, 255, softDot},
}};

engine::Texture2D* drawn(const Recipe& recipe)
{
    const float scale = engine::Director::shared().contentScaleFactor();
    const int w = static_cast<int>(recipe.width * scale), h = static_cast<int>(recipe.height * scale);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at the pixel's centre, which keeps the shape symmetrical and the coordinates
            // strictly inside 0 to 1.
            const float c = recipe.coverage((x + 0.5f) / w, (y + 0.5f) / h);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = recipe.r;
            p[1] = recipe.g;
            p[2] = recipe.b;
            // Coverage goes into alpha alone; the colour stays at full strength even where the
            // pixel is clear.
            p[3] = static_cast<std::uint8_t>(c * 255.0f);
        }
    return engine::Texture2D::createWithData(pixels.data(), w, h, scale);
}

} // namespace

engine::Texture2D* texture(Art art)
{
    const Recipe& recipe = kRecipes[static_cast<std::size_t>(art)];
    if (engine::FileUtils::shared().exists(recipe.file))
        if (engine::Texture2D* t = engine::TextureCache::shared().addImage(recipe.file))
            return t;
    return drawn(recipe);
}

} // namespace sample
