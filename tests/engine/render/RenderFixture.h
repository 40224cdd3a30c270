#pragma once

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A device that also keeps the vertices of the last quad batch, so tests can look at
// corners, texture coordinates and colours, and the pixels of the last texture upload.
class RecordingDevice : public engine::CountingDevice {
public:
    unsigned createTexture(int width, int height, const std::uint8_t* rgba) override
    {
        keepImage(width, height, rgba);
        const unsigned id = CountingDevice::createTexture(width, height, rgba);
        imageOf[id] = lastImage;
        return id;
    }
    void updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba) override
    {
        keepImage(width, height, rgba);
        imageOf[id] = lastImage;
        CountingDevice::updateTexture(id, width, height, rgba);
    }
    void drawQuads(unsigned texture, engine::BlendMode blend, const engine::Vertex* vertices, int quadCount) override
    {
        CountingDevice::drawQuads(texture, blend, vertices, quadCount);
        lastQuads.assign(vertices, vertices + quadCount * 4);
    }
    std::vector<engine::Vertex> lastQuads;
    std::vector<std::uint8_t> lastImage;
    // The last pixels each texture id was given.
    std::map<unsigned, std::vector<std::uint8_t>> imageOf;
    int lastImageWidth = 0;

private:
    void keepImage(int width, int height, const std::uint8_t* rgba)
    {
        lastImage.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        lastImageWidth = width;
    }
};

class RecordingPlatform : public engine::HeadlessPlatform {
public:
    engine::GraphicsDevice& graphics() override { return device; }
    RecordingDevice device;
};

// A headless director over a throw-away asset tree with small generated images.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a solid w x h PNG at root/<folder>/<name> (folder may be empty).
    void writePng(const std::string& folder, const std::string& name, int w, int h);
    void writeFile(const std::string& folder, const std::string& name, const std::string& bytes);
    void setScale(float scale) { engine::Director::shared().setContentScaleFactor(scale); }

    RecordingDevice& device() { return platform_.device; }
    engine::Renderer& renderer() { return renderer_; }
    const std::filesystem::path& root() const { return root_; }

    RecordingPlatform platform_;
    engine::Renderer renderer_{platform_.device};
    std::filesystem::path root_;
};
