/*
 * Draws textured and coloured vertices through the fixed-function OpenGL ES 1 pipeline. Each draw
 * sets its texture, blending and vertex arrays, then sends the vertices from the caller's memory.
 * The device remembers much of the state it last set and skips calls that would change nothing, so
 * GL code elsewhere that alters this state must be followed by restoreDefaults. That method also
 * has to run on a new context before drawing, since it switches on the vertex array that all draws
 * rely on.
 */
#include "engine/render/gles/GlesDevice.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace engine {

namespace {

GLenum toGl(Primitive p)
{
    switch (p) {
    case Primitive::Triangles:
        return GL_TRIANGLES;
    case Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Primitive::Lines:
        return GL_LINES;
    case Primitive::LineStrip:
        return GL_LINE_STRIP;
    }
    // Reached only by a value outside the enum, and keeps every path returning something.
    return GL_TRIANGLES;
}

GLint toGl(TextureFilter f) { return f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR; }

GLint toGl(TextureWrap w) { return w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

struct BlendFactors {
    GLenum source;
    GLenum destination;
};

// Indexed by BlendMode; Opaque switches blending off instead.
constexpr BlendFactors kBlendFactors[] = {
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_ONE},
    {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ZERO},
};

// Whole names only: a list holding "GL_OES_texture_npot_2" does not hold "GL_OES_texture_npot".
bool hasExtension(std::string_view list, std::string_view name)
{
    // Cuts the list at each space and compares whole pieces; a double space merely gives an empty
    // piece that matches no real name.
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(' ', start);
        if (end == std::string_view::npos)
            end = list.size();
        if (list.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

NpotSupport readNpotSupport()
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString returns null when it fails, for instance without a current context; an empty
    // list then reads as no support.
    const std::string_view list = extensions ? extensions : "";
    if (hasExtension(list, "GL_OES_texture_npot") || hasExtension(list, "GL_ARB_texture_non_power_of_two"))
        return NpotSupport::Full;
    if (hasExtension(list, "GL_APPLE_texture_2D_limited_npot"))
        return NpotSupport::ClampOnly;
    return NpotSupport::None;
}

bool readSoftwareRenderer()
{
    // Mesa's rasterisers and the one Android's emulator draws with.
    static constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"};
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [name](std::string_view s) { return name.find(s) != std::string_view::npos; });
}

} // namespace

GlesDevice::GlesDevice()
{
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        // Corners run in zigzag order, so the two triangles share the edge between corners 1 and
        // 2. Quad 1 has base 4 and gets 4, 5, 6 and 5, 7, 6.
        const std::uint16_t quad[6] = {base,
                                       static_cast<std::uint16_t>(base + 1),
                                       static_cast<std::uint16_t>(base + 2),
                                       static_cast<std::uint16_t>(base + 1),
                                       static_cast<std::uint16_t>(base + 3),
                                       static_cast<std::uint16_t>(base + 2)};
        std::memcpy(&quadIndices_[static_cast<std::size_t>(q) * 6], quad, sizeof quad);
    }
}

unsigned GlesDevice::createTexture(int width, int height, const std::uint8_t* rgba)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    bindForUpload(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    ++stats_.textureUploads;
    return id;
}

void GlesDevice::updateTexture(unsigned id, int width, int height, const std::uint8_t* rgba)
{
    bindForUpload(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes into the storage createTexture made and cannot enlarge it, so width and height must
    // fit the size given there.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    ++stats_.textureUploads;
}

void GlesDevice::deleteTexture(unsigned id)
{
    const GLuint name = id;
    glDeleteTextures(1, &name);
    // GL drops the binding of a deleted texture and may hand its number out again. Forgetting it
    // here makes the next bindTexture bind for real instead of skipping a reused id.
    if (boundTexture_ == id)
        boundTexture_ = ~0u;
}

void GlesDevice::setTexParams(unsigned id, const TexParams& params)
{
    bindForUpload(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, toGl(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, toGl(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, toGl(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, toGl(params.wrapT));
}

NpotSupport GlesDevice::npotSupport()
{
    // Asked at first use and kept, because the answer needs a current context and stays the same
    // until restoreDefaults clears it for a new one.
    if (!npotKnown_) {
        npot_ = readNpotSupport();
        npotKnown_ = true;
    }
    return npot_;
}

bool GlesDevice::samplesInSoftware()
{
    // Below zero means not asked yet; 0 and 1 are the remembered answers.
    if (software_ < 0)
        software_ = readSoftwareRenderer() ? 1 : 0;
    return software_ == 1;
}

void GlesDevice::setViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void GlesDevice::setProjection(float width, float height)
{
    // glOrthof is OpenGL ES only, so the matrix is loaded as Mesa's glOrtho builds it, in
    // floats, so that both APIs draw the same pixels.
    constexpr float kNear = -1024.0f, kFar = 1024.0f;
    // Column by column; -(right + left) / (right - left) is exactly -1 with left at 0.
    // clang-format off
    const GLfloat m[16] = {2.0f / width, 0.0f,          0.0f,                    0.0f,
                           0.0f,         2.0f / height, 0.0f,                    0.0f,
                           0.0f,         0.0f,          -2.0f / (kFar - kNear),  0.0f,
                           -1.0f,        -1.0f,         -(kFar + kNear) / (kFar - kNear), 1.0f};
    // clang-format on
    glMatrixMode(GL_PROJECTION);
    // Puts the origin at the bottom left with y up: at width 800, x 0 maps to -1, x 400 to 0 and x
    // 800 to 1.
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
}

void GlesDevice::setModelView(const AffineTransform& t)
{
    // GL reads matrices column by column, so this gives x' = a*x + c*y + tx and y' = b*x + d*y +
    // ty, leaving z alone.
    const GLfloat m[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

void GlesDevice::clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesDevice::setLineWidth(float width)
{
    if (width == lineWidth_)
        return;
    glLineWidth(width);
    lineWidth_ = width;
}

void GlesDevice::setTexCoordScale(float s, float t)
{
    if (s == texCoordScaleS_ && t == texCoordScaleT_)
        return;
    // The texture matrix scales the coordinates of every later draw, so it stays in force until
    // the next call with other values. With s at 0.5, a coordinate of 1 samples the middle of the
    // texture.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(s, t, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    texCoordScaleS_ = s;
    texCoordScaleT_ = t;
}

void GlesDevice::bindTexture(unsigned texture)
{
    const int enable = texture != 0 ? 1 : 0;
    // textureEnabled_ is -1 when the GL state is unknown, which differs from both 0 and 1 and
    // forces the calls through.
    if (enable != textureEnabled_) {
        if (enable) {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        textureEnabled_ = enable;
    }
    // Drawing untextured leaves the last binding and its record in place, so returning to the same
    // texture only switches texturing back on.
    if (texture != 0 && texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
}

void GlesDevice::bindForUpload(unsigned id)
{
    // Always bound for real: after a lost context the new ids start again from 1 and may
    // equal the remembered binding of the old context.
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture_ = id;
}

void GlesDevice::applyBlend(BlendMode blend)
{
    const int mode = static_cast<int>(blend);
    if (mode == blend_)
        return;
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // BlendMode values index the table directly, so its rows must stay in the order of the
        // enum.
        const BlendFactors& f = kBlendFactors[mode];
        glBlendFunc(f.source, f.destination);
    }
    blend_ = mode;
}

void GlesDevice::useInterleaved(const Vertex* vertices, bool textured)
{
    // drawMesh switches the colour array off for its single colour; interleaved vertices carry
    // their own, so it comes back on here.
    if (!colorArray_) {
        glEnableClientState(GL_COLOR_ARRAY);
        colorArray_ = true;
    }
    // GL keeps only these addresses and reads the vertices during the draw call, so the caller's
    // array must last until the draw returns, but no longer.
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices->x);
    if (textured)
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices->u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices->r);
}

void GlesDevice::draw(Primitive primitive, unsigned texture, BlendMode blend, const Vertex* vertices, int count)
{
    bindTexture(texture);
    applyBlend(blend);
    useInterleaved(vertices, texture != 0);
    glDrawArrays(toGl(primitive), 0, count);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<unsigned>(count);
}

void GlesDevice::drawQuads(unsigned texture, BlendMode blend, const Vertex* vertices, int quadCount)
{
    bindTexture(texture);
    applyBlend(blend);
    // Indices are 16 bits wide, so very long batches go in slices.
    for (int first = 0; first < quadCount; first += kMaxQuads) {
        const int n = quadCount - first < kMaxQuads ? quadCount - first : kMaxQuads;
        // The vertex pointer moves on rather than the indices, so every slice uses the same index
        // table from its start. One quad more than kMaxQuads makes two draw calls, the second with
        // 6 indices.
        useInterleaved(vertices + static_cast<std::size_t>(first) * 4, texture != 0);
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, quadIndices_.data());
        ++stats_.drawCalls;
        stats_.vertices += static_cast<unsigned>(n * 4);
    }
}

void GlesDevice::drawMesh(Primitive primitive, unsigned texture, BlendMode blend, const Vec2* positions,
                          const Vec2* texCoords, int count, Color4B color)
{
    // A texture without coordinates cannot be sampled sensibly, so such a mesh is drawn in its
    // plain colour.
    const bool textured = texture != 0 && texCoords;
    bindTexture(textured ? texture : 0);
    applyBlend(blend);
    if (colorArray_) {
        glDisableClientState(GL_COLOR_ARRAY);
        colorArray_ = false;
    }
    // Set on every call, since GL leaves the current colour undefined after a draw that used the
    // colour array.
    glColor4ub(color.r, color.g, color.b, color.a);
    glVertexPointer(2, GL_FLOAT, sizeof(Vec2), positions);
    if (textured)
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vec2), texCoords);
    glDrawArrays(toGl(primitive), 0, count);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<unsigned>(count);
}

bool GlesDevice::readPixels(int x, int y, int width, int height, std::uint8_t* rgba)
{
    // Errors left by earlier calls are not this read's (a few flags at most are pending).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Rows are written without padding, so rgba needs width * height * 4 bytes. GL delivers the
    // bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

void GlesDevice::restoreDefaults()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Multiplies each texel by the vertex colour, which is how tints and fades reach textured
    // draws.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLineWidth(1.0f);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    // From here the remembered values are made to match what was just sent to GL, or marked
    // unknown. A stale one would make a later setter skip a call the context needs.
    texCoordScaleS_ = texCoordScaleT_ = 1.0f;
    npotKnown_ = false;
    software_ = -1;
    colorArray_ = true;
    lineWidth_ = 1.0f;
    boundTexture_ = ~0u;
    blend_ = -1;
    textureEnabled_ = -1;
    // Has to follow the resets above: with blend_ and textureEnabled_ at -1, this call and the
    // next reach GL instead of returning early.
    applyBlend(BlendMode::Normal);
    bindTexture(0);
}

} // namespace engine
