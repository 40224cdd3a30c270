/*
 * Emits, moves and draws quad particles kept in a fixed array whose first count_ slots are the
 * live ones. Each update adds the births that are due, then steps every live particle and fills
 * the gap left by a dead one with the last. Birth, motion and drawing must agree on the space a
 * particle lives in: birthTransform carries it there from the emitter's space, and draw picks the
 * matching transform from there to the world. Changing the position type while particles are alive
 * therefore misplaces them.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/fx/ParticleFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// Each system gets its own random stream, so effects never disturb the program's rand()
// sequence and a run with a fixed seed plays the same way.
std::uint32_t nextSeed()
{
    static std::uint32_t seed = 0x9E3779B9u;
    seed = seed * 1664525u + 1013904223u;
    // The low bit is forced on because xorshift started from 0 would return 0 for ever.
    return seed | 1u;
}

// Particle files are a few kilobytes; anything far bigger is not one.
constexpr std::uintmax_t kMaxParticleFileBytes = 1u << 20;

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Each channel takes its own random factor. Clamping both end colours here keeps the fade between
// them in range for the whole life.
Color4F varied(const Color4F& base, const Color4F& var, float r0, float r1, float r2, float r3)
{
    return {clamp01(base.r + var.r * r0), clamp01(base.g + var.g * r1), clamp01(base.b + var.b * r2),
            clamp01(base.a + var.a * r3)};
}

} // namespace

ParticleSystem* ParticleSystem::create(int totalParticles)
{
    return createWithTotalParticles<ParticleSystem>(totalParticles);
}

ParticleSystem* ParticleSystem::createFromFile(const std::string& name)
{
    auto* system = new ParticleSystem();
    if (system->initWithFile(name)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem::~ParticleSystem()
{
    if (texture_)
        texture_->release();
}

// Replaces the store and puts every setting back to its default, so settings must be filled in
// after this call. The texture is left alone.
bool ParticleSystem::initWithTotalParticles(int totalParticles)
{
    if (totalParticles < 1 || totalParticles > kMaxTotalParticles)
        return false;
    particles_ = std::make_unique<Particle[]>(static_cast<std::size_t>(totalParticles));
    total_ = totalParticles;
    count_ = 0;
    settings_ = ParticleSettings{};
    random_ = nextSeed();
    resetSystem();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& name)
{
    const std::string path = FileUtils::shared().fullPathForName(name);
    if (path.empty()) {
        logLine("can not open file %s", name.c_str());
        return false;
    }
    // The size is checked first so that an oversized file is never read into memory.
    const long long bytes = FileUtils::shared().resolvedSize(path);
    if (bytes < 0 || static_cast<unsigned long long>(bytes) > kMaxParticleFileBytes) {
        logLine("bad particle file %s: %s", name.c_str(), bytes < 0 ? "unreadable" : "too large");
        return false;
    }
    const std::vector<std::uint8_t> data = FileUtils::shared().readFile(name);
    ParticleFile file;
    std::string error;
    if (!readParticleFile(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), file, error)) {
        logLine("bad particle file %s: %s", name.c_str(), error.c_str());
        return false;
    }
    if (!initWithTotalParticles(file.maxParticles))
        return false;
    // Only now, because initWithTotalParticles has just reset settings_.
    settings_ = file.settings;
    if (!file.textureFileName.empty())
        setTexture(TextureCache::shared().addImage(file.textureFileName));
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) { setRetained(texture_, texture); }

// Slots are not cleared: with count_ at 0 they are dead, and addParticle writes every member
// again. Settings, texture and the random stream carry on unchanged.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    count_ = 0;
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = settings_.duration;
    emitCounter_ = 0.0f;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::random11()
{
    // xorshift32, mapped onto [-1, 1].
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly: 0 gives -1 and 16777215
    // gives about 1.
    return static_cast<float>(random_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

AffineTransform ParticleSystem::birthTransform() const
{
    switch (settings_.positionType) {
    case ParticlePositionType::Free:
        return nodeToWorldTransform();
    case ParticlePositionType::Relative:
        return nodeToParentTransform();
    case ParticlePositionType::Grouped:
        break;
    }
    // Grouped particles stay in the emitter's own space; draw applies the full world transform
    // instead.
    return AffineTransform::identity();
}

// The caller must make sure that count_ is below total_; there is no check here.
void ParticleSystem::addParticle()
{
    const ParticleSettings& s = settings_;
    Particle& p = particles_[static_cast<std::size_t>(count_++)];

    // With life 1 and variance 2, a draw of -0.75 gives -0.5, held at 0, so the particle dies in
    // its first step.
    p.timeToLive = std::max(0.0f, s.life + s.lifeVar * random11());

    // Born in the emitter's space, then carried into the space the particle lives in.
    const AffineTransform t = birthTransform();
    const Vec2 local(s.sourcePosition.x + s.posVar.x * random11(), s.sourcePosition.y + s.posVar.y * random11());
    p.pos = t.apply(local);
    p.centre = t.apply(s.sourcePosition);
    // The square root of the area factor gives one scale for a square: stretching by 2 and 8 along
    // the axes gives 4.
    const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));

    const float r0 = random11(), r1 = random11(), r2 = random11(), r3 = random11();
    const Color4F start = varied(s.startColor, s.startColorVar, r0, r1, r2, r3);
    const float e0 = random11(), e1 = random11(), e2 = random11(), e3 = random11();
    const Color4F end = varied(s.endColor, s.endColorVar, e0, e1, e2, e3);
    // A particle that dies on its first step needs no deltas (and must not divide by zero).
    const float invLife = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * invLife, (end.g - start.g) * invLife, (end.b - start.b) * invLife,
                    (end.a - start.a) * invLife};

    const float startSize = std::max(0.0f, s.startSize + s.startSizeVar * random11()) * scale;
    p.size = startSize;
    // The marker is tested before any variance is added, so endSizeVar has no effect with it.
    if (s.endSize == ParticleSettings::kSameAsStart) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, s.endSize + s.endSizeVar * random11()) * scale;
        p.deltaSize = (endSize - startSize) * invLife;
    }

    const float startSpin = s.startSpin + s.startSpinVar * random11();
    const float endSpin = s.endSpin + s.endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * invLife;

    const float a = degreesToRadians(s.angle + s.angleVar * random11());
    const float speed = s.speed + s.speedVar * random11();
    const Vec2 dir(std::cos(a) * speed, std::sin(a) * speed);
    // Only the linear part of the transform applies, since a direction must not pick up the
    // emitter's position.
    p.velocity = Vec2(t.a * dir.x + t.c * dir.y, t.b * dir.x + t.d * dir.y);
    p.radialAccel = s.radialAccel + s.radialAccelVar * random11();
    p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * random11();
}

void ParticleSystem::update(float dt)
{
    if (dt < 0.0f || !particles_)
        return;
    // Tested before the step, so the frame in which the last particle disappears is still redrawn.
    if (count_ > 0 || active_)
        changedForDrawing();
    const ParticleSettings& s = settings_;
    if (active_) {
        if (s.emissionRate > 0.0f) {
            const float interval = 1.0f / s.emissionRate;
            // Time is not saved up while the store is full, otherwise freed slots would be
            // refilled in a burst. At a rate of 10, a step of 0.25 emits two particles and carries
            // 0.05 over.
            if (count_ < total_)
                emitCounter_ += dt;
            while (count_ < total_ && emitCounter_ > interval) {
                addParticle();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so even a system with a very short duration gets the births of
        // its first step. A negative duration never ends.
        if (s.duration >= 0.0f && elapsed_ > s.duration)
            stopSystem();
    }

    // The index advances only past survivors, because the particle moved into a dead slot still
    // needs its own step. Particles born above are stepped by the full dt as well.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Order does not matter for additive or same-looking particles; keep the store dense.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        Vec2 radial = p.pos - p.centre;
        const float length = radial.length();
        // A particle exactly on its centre has no outward direction; zero avoids dividing by zero.
        radial = length > 0.0f ? radial / length : Vec2();
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        // Velocity changes before position, so the new velocity is used in the same step. Gravity
        // is read from the live settings and acts along the axes of the particle's space, unturned
        // by the emitter, while the other two accelerations were fixed at birth.
        p.velocity += (radial * p.radialAccel + tangential + s.gravity) * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (count_ == 0 && !active_ && autoRemoveOnFinish_ && parent_) {
        // Outlive the removal until the frame ends: the scheduler is still calling us.
        retain();
        // Hands the extra reference to the pool, which drops it at the next drain.
        autorelease();
        removeFromParent(true);
    }
}

void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity)
{
    // Idle effects (a spent burst, a spray between jumps) are common in a scene.
    if (count_ == 0 && children().empty())
        return;
    Node::visit(renderer, parentTransform, parentOpacity);
}

void ParticleSystem::prepareImages()
{
    if (texture_)
        texture_->name();
    Node::prepareImages();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity)
{
    if (count_ == 0)
        return;
    AffineTransform toWorld = worldTransform;
    switch (settings_.positionType) {
    case ParticlePositionType::Free:
        toWorld = AffineTransform::identity();
        break;
    case ParticlePositionType::Relative:
        // The world transform is the parent's times the node's own, so multiplying by the inverse
        // of the latter leaves the parent's, the space these particles were born into.
        toWorld = worldTransform * nodeToParentTransform().inverse();
        break;
    case ParticlePositionType::Grouped:
        break;
    }
    const BlendMode blend = settings_.additive ? BlendMode::Additive : BlendMode::Normal;
    const Rect uv(0, 0, 1, 1);
    const float fade = clamp01(opacity);
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float half = p.size * 0.5f;
        // Spin is clockwise, so the corners turn by the negative angle; most presets never spin.
        float c = half, sn = 0.0f;
        // c and sn already include the half size, so the starting values are the exact result for
        // no rotation and skip the trigonometry.
        if (p.rotation != 0.0f) {
            const float r = -degreesToRadians(p.rotation);
            c = std::cos(r) * half;
            sn = std::sin(r) * half;
        }
        // The half-size edge vectors carried into world space once, not four whole corners.
        const Vec2 centre = toWorld.apply(p.pos);
        const Vec2 right(toWorld.a * c + toWorld.c * sn, toWorld.b * c + toWorld.d * sn);
        // The right edge turned a quarter turn before the transform, so a skewed or unevenly
        // scaled node distorts the quad correctly.
        const Vec2 up(toWorld.a * -sn + toWorld.c * c, toWorld.b * -sn + toWorld.d * c);
        const std::array<Vec2, 4> corners{centre - right - up, centre + right - up, centre - right + up,
                                          centre + right + up};
        Color4F color = p.color;
        // Node opacity scales alpha alone; red, green and blue go out unchanged.
        color.a = clamp01(color.a) * fade;
        renderer.drawQuad(texture_, corners, uv, toColor4B(color), blend);
    }
}

} // namespace engine
