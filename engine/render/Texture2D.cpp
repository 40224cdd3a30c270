#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <stb_image.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>

namespace engine {

namespace {

Texture2D* g_firstLive = nullptr;
std::size_t g_liveTextures = 0;

bool powerOfTwo(int n) { return std::has_single_bit(static_cast<unsigned>(n)); }

// Room for `bytes` in a buffer that is refilled often: it grows in doublings and never
// shrinks, so images that vary within a range stop allocating after a few refills.
void reserveFor(std::vector<std::uint8_t>& buffer, std::size_t bytes)
{
    if (bytes > buffer.capacity())
        buffer.reserve(std::max(bytes, 2 * buffer.capacity()));
}

// The image in the top-left corner of a texture of the padded size. The column and row just
// past the image repeat its edge, so linear filtering there blends as clamping would; the
// rest is transparent.
const std::uint8_t* padImage(const std::uint8_t* rgba, int width, int height, int paddedWidth, int paddedHeight,
                             std::vector<std::uint8_t>& padded)
{
    const std::size_t paddedRow = static_cast<std::size_t>(paddedWidth) * 4;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    reserveFor(padded, paddedRow * paddedHeight);
    padded.assign(paddedRow * paddedHeight, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = &padded[y * paddedRow];
        std::memcpy(out, rgba + y * row, row);
        if (width < paddedWidth)
            std::memcpy(out + row, out + row - 4, 4);
    }
    if (height < paddedHeight)
        std::memcpy(&padded[height * paddedRow], &padded[(height - 1) * paddedRow], paddedRow);
    return padded.data();
}

using DecodedImage = std::unique_ptr<std::uint8_t, void (*)(void*)>;

// Larger than anything the game ships (1024 x 1024) by far, small enough that one stray
// image cannot take hundreds of megabytes.
constexpr int kMaxImageSide = 4096;

bool isPng(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// The file's size and image set, checked as far as its header goes: false after one line
// that says why.
bool inspectImage(const std::string& file, int& width, int& height, float& scale)
{
    const FileUtils::Resolved found = FileUtils::shared().resolve(file);
    const std::vector<std::uint8_t> bytes = FileUtils::shared().readFile(file);
    if (bytes.empty())
        return false;
    if (!isPng(bytes)) {
        logLine("image %s is not a PNG", file.c_str());
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        logLine("image %s is damaged: %s", file.c_str(), stbi_failure_reason());
        return false;
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        logLine("image %s is %dx%d, larger than the %dx%d an image may be", file.c_str(), width, height, kMaxImageSide,
                kMaxImageSide);
        return false;
    }
    scale = found.scale;
    return true;
}

// The pixels of a file inspectImage() passed as RGBA of the size it found, or null after one
// line that says why.
DecodedImage decodeImage(const std::string& file, int width, int height)
{
    DecodedImage none(nullptr, stbi_image_free);
    const std::vector<std::uint8_t> bytes = FileUtils::shared().readFile(file);
    if (bytes.empty())
        return none;
    int w = 0, h = 0, channels = 0;
    DecodedImage decoded(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4),
                         stbi_image_free);
    if (!decoded) {
        logLine("image %s is damaged: %s", file.c_str(), stbi_failure_reason());
        return none;
    }
    if (w != width || h != height) {
        logLine("image %s is damaged: it is no longer %dx%d", file.c_str(), width, height);
        return none;
    }
    return decoded;
}

} // namespace

Texture2D::Texture2D()
{
    nextLive_ = g_firstLive;
    if (g_firstLive)
        g_firstLive->prevLive_ = this;
    g_firstLive = this;
    ++g_liveTextures;
}

Texture2D::~Texture2D()
{
    releaseDeviceTexture();
    if (prevLive_)
        prevLive_->nextLive_ = nextLive_;
    else
        g_firstLive = nextLive_;
    if (nextLive_)
        nextLive_->prevLive_ = prevLive_;
    --g_liveTextures;
}

Texture2D* Texture2D::createWithFile(const std::string& name)
{
    Texture2D* texture = new Texture2D();
    if (!texture->initWithFile(name)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithData(const std::uint8_t* rgba, int width, int height, float scale)
{
    Texture2D* texture = new Texture2D();
    if (!texture->initWithData(rgba, width, height, scale)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& name)
{
    file_ = name;
    // Decoded at its first draw: a launch pays only for the pictures its first screen shows.
    return inspectImage(file_, width_, height_, scale_);
}

bool Texture2D::initWithData(const std::uint8_t* rgba, int width, int height, float scale)
{
    if (!rgba || width <= 0 || height <= 0 || scale <= 0)
        return false;
    updateData(rgba, width, height, scale);
    return true;
}

void Texture2D::updateData(const std::uint8_t* rgba, int width, int height, float scale)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    reserveFor(pixels_, bytes);
    pixels_.assign(rgba, rgba + bytes);
    const bool sameSize = width == width_ && height == height_;
    width_ = width;
    height_ = height;
    scale_ = scale;
    GraphicsDevice* device = device_;
    if (sameSize && id_ != 0 && device && device->serial() == deviceSerial_) {
        int w = 0, h = 0;
        const std::uint8_t* image = deviceImage(*device, pixels_.data(), w, h);
        device->updateTexture(id_, w, h, image);
    } else {
        upload(pixels_.data());
    }
}

const std::uint8_t* Texture2D::deviceImage(GraphicsDevice& device, const std::uint8_t* rgba, int& width,
                                           int& height) const
{
    width = width_;
    height = height_;
    maxS_ = maxT_ = 1.0f;
    if (device.npotSupport() != NpotSupport::None || (powerOfTwo(width_) && powerOfTwo(height_)))
        return rgba;
    width = static_cast<int>(std::bit_ceil(static_cast<unsigned>(width_)));
    height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(height_)));
    maxS_ = static_cast<float>(width_) / static_cast<float>(width);
    maxT_ = static_cast<float>(height_) / static_cast<float>(height);
    return padImage(rgba, width_, height_, width, height, padded_);
}

void Texture2D::warnIfRepeatFails() const
{
    if ((params_.wrapS == TextureWrap::Repeat && !powerOfTwo(width_)) ||
        (params_.wrapT == TextureWrap::Repeat && !powerOfTwo(height_)))
        logLine("texture %s is %dx%d: repeating needs power-of-two sides", file_.empty() ? "(pixels)" : file_.c_str(),
                width_, height_);
}

void Texture2D::upload(const std::uint8_t* rgba) const
{
    GraphicsDevice* device = device_;
    if (!device)
        return;
    if (id_ != 0 && device->serial() == deviceSerial_)
        device->deleteTexture(id_);
    int w = 0, h = 0;
    const std::uint8_t* image = deviceImage(*device, rgba, w, h);
    id_ = device->createTexture(w, h, image);
    deviceSerial_ = device->serial();
    device->setTexParams(id_, params_);
    sampledNearest_ = false;
    warnIfRepeatFails();
    // A file texture is never updated, so it keeps no padding buffer either.
    if (!file_.empty()) {
        padded_.clear();
        padded_.shrink_to_fit();
    }
}

unsigned Texture2D::name() const
{
    GraphicsDevice* device = device_;
    if (!device)
        return 0;
    if (id_ == 0 || device->serial() != deviceSerial_) {
        // Not uploaded yet, or uploaded to a device that has been replaced.
        if (!pixels_.empty()) {
            upload(pixels_.data());
        } else if (!file_.empty() && !undecodable_) {
            // Uploaded from the decoder's own buffer and not kept: a lost context decodes the
            // file again, so no CPU copy of its pixels outlives the upload.
            if (const DecodedImage image = decodeImage(file_, width_, height_)) {
                if (!coverage_.known())
                    coverage_.compute(image.get(), width_, height_);
                if (plainRows_ && !plainRows_->known())
                    plainRows_->compute(image.get(), width_, height_);
                upload(image.get());
            } else {
                undecodable_ = true;
            }
        }
    }
    return id_;
}

void Texture2D::findPlainRows()
{
    if (file_.empty() || plainRows_)
        return;
    plainRows_ = std::make_unique<PlainRows>();
    if (id_ == 0)
        return;
    if (const DecodedImage image = decodeImage(file_, width_, height_))
        plainRows_->compute(image.get(), width_, height_);
}

void Texture2D::releaseDeviceTexture()
{
    GraphicsDevice* device = device_;
    if (id_ != 0 && device && device->serial() == deviceSerial_)
        device->deleteTexture(id_);
    id_ = 0;
    deviceSerial_ = 0;
}

void Texture2D::setTexParameters(const TexParams& params)
{
    // Every upload applies params_, so an unchanged set has nothing to tell the device.
    if (params == params_)
        return;
    params_ = params;
    warnIfRepeatFails();
    GraphicsDevice* device = device_;
    if (id_ != 0 && device && device->serial() == deviceSerial_) {
        device->setTexParams(id_, params_);
        sampledNearest_ = false;
    }
}

void Texture2D::switchSampling(bool pixelExact) const
{
    GraphicsDevice* device = device_;
    if (id_ == 0 || !device || device->serial() != deviceSerial_)
        return;
    TexParams wanted = params_;
    if (pixelExact)
        wanted.minFilter = wanted.magFilter = TextureFilter::Nearest;
    device->setTexParams(id_, wanted);
    sampledNearest_ = pixelExact;
}

void Texture2D::setAliasTexParameters()
{
    TexParams p = params_;
    p.minFilter = p.magFilter = TextureFilter::Nearest;
    setTexParameters(p);
}

void Texture2D::setAntiAliasTexParameters()
{
    TexParams p = params_;
    p.minFilter = p.magFilter = TextureFilter::Linear;
    setTexParameters(p);
}

void Texture2D::reload()
{
    id_ = 0;
    deviceSerial_ = 0;
    name();
}

void Texture2D::reloadAllTextures()
{
    for (Texture2D* t = g_firstLive; t; t = t->nextLive_)
        t->reload();
}

std::size_t Texture2D::liveTextureCount() { return g_liveTextures; }

} // namespace engine
