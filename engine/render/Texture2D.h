#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageCoverage.h"
#include "engine/render/PlainRows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image on the graphics device. Content size is in points: pixels divided by the scale
// of the image set it came from, so a sprite has the same size at content scale 1 and 2.
// A file texture reads only its image's header when made; its pixels are decoded and
// uploaded at its first draw. Every live texture can be re-uploaded after the GL context
// was lost. A device that takes
// only power-of-two sides gets the image padded with transparent pixels; maxS and maxT
// then say how much of the device texture the image fills.
class Texture2D : public Ref {
public:
    // From an asset image name ("truck.png"), resolved by FileUtils. Null (one log line
    // saying why) when the file is missing, empty, not a PNG, damaged or too large.
    static Texture2D* createWithFile(const std::string& name);
    // From RGBA pixels, top row first; the pixels are kept for reloads.
    static Texture2D* createWithData(const std::uint8_t* rgba, int width, int height, float scale = 1.0f);

    bool initWithFile(const std::string& name);
    bool initWithData(const std::uint8_t* rgba, int width, int height, float scale);
    ~Texture2D() override;

    // Replaces the image (labels re-render into their texture this way).
    void updateData(const std::uint8_t* rgba, int width, int height, float scale);

    // The image's own size, padding aside.
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The image's share of the device texture across and down: 1 unless it was padded. Set
    // by the upload, so valid once name() has been asked.
    float maxS() const { return maxS_; }
    float maxT() const { return maxT_; }
    float scale() const { return scale_; }
    Size contentSize() const { return {width_ / scale_, height_ / scale_}; }
    // Asset name for textures loaded from a file, empty otherwise.
    const std::string& file() const { return file_; }

    // Stored on the texture, so it holds for every sprite that shares it through the cache.
    void setTexParameters(const TexParams& params);
    const TexParams& texParameters() const { return params_; }
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    // Whether its own filter is linear, which a pixel-exact draw may sample nearest instead.
    bool filtersLinearly() const
    {
        return params_.minFilter == TextureFilter::Linear || params_.magFilter == TextureFilter::Linear;
    }
    // Sets the device's filter for the draw about to be sent: nearest for a draw that puts
    // every texel on exactly one pixel (the same picture, for far less work in a software
    // rasteriser), its own otherwise. The device is told only when its filter must change.
    void sampleFor(bool pixelExact) const
    {
        if (pixelExact != sampledNearest_)
            switchSampling(pixelExact);
    }

    // The device's id for this texture, decoding and uploading first if needed; 0 without
    // a device, or when the file cannot be decoded (said once in the log).
    unsigned name() const;
    // Where a file texture's image shows anything; unknown until it has been decoded (name()
    // decodes it) and for textures made from data.
    const ImageCoverage& coverage() const { return coverage_; }
    // Asks a file texture to find its plain rows when decoded (at once when it already is:
    // the file is read again then). Null until asked, and for textures made from data.
    void findPlainRows();
    const PlainRows* plainRows() const { return plainRows_.get(); }

    // Forgets the device id without deleting it (the context that owned it is gone) and
    // uploads again with the same parameters.
    void reload();
    // reload() for every texture alive right now.
    static void reloadAllTextures();
    // The device textures upload to (not owned; null: none, textures wait). The director
    // hands down its platform's.
    static void setDevice(GraphicsDevice* device) { device_ = device; }
    static std::size_t liveTextureCount();

private:
    Texture2D();
    static inline GraphicsDevice* device_ = nullptr;
    void upload(const std::uint8_t* rgba) const;
    // The pixels as the device gets them (padded into padded_ when it must); sets maxS/maxT.
    const std::uint8_t* deviceImage(GraphicsDevice& device, const std::uint8_t* rgba, int& width, int& height) const;
    void warnIfRepeatFails() const;
    void switchSampling(bool pixelExact) const;
    void releaseDeviceTexture();

    std::string file_;
    // Kept only for textures made from data; file textures decode their file again. Both
    // buffers keep their capacity, so a label updated often stops allocating.
    mutable std::vector<std::uint8_t> pixels_;
    // Scratch for the power-of-two copy a strict device gets.
    mutable std::vector<std::uint8_t> padded_;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.0f;
    mutable float maxS_ = 1.0f;
    mutable float maxT_ = 1.0f;
    TexParams params_;
    // The device texture has nearest filters for pixel-exact draws in place of params_.
    mutable bool sampledNearest_ = false;
    mutable ImageCoverage coverage_;
    // Only the few textures that ask carry it.
    std::unique_ptr<PlainRows> plainRows_;
    // A file whose header passed but whose pixels would not decode is not tried every frame.
    mutable bool undecodable_ = false;
    mutable unsigned id_ = 0;
    mutable unsigned deviceSerial_ = 0;
    Texture2D* prevLive_ = nullptr;
    Texture2D* nextLive_ = nullptr;
};

} // namespace engine
