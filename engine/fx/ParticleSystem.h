#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

// Where live particles belong once emitted.
enum class ParticlePositionType : std::uint8_t {
    Free,     // the world: moving the emitter leaves them where they were born
    Relative, // the emitter's parent: they follow the parent but not the emitter's own moves
    Grouped,  // the emitter itself: they move, turn and scale with it
};

// Gravity-mode emitter settings. Angles in degrees (0 = right, 90 = up), spin in degrees
// per life clockwise, sizes in points, rates per second. Every "...Var" is a symmetric
// variance: a particle takes value + var * r with r uniform in [-1, 1].
struct ParticleSettings {
    static constexpr float kForever = -1.0f;
    static constexpr float kSameAsStart = -1.0f;

    float duration = kForever; // seconds of emission; kForever never stops
    float emissionRate = 0.0f;
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    float speed = 0.0f, speedVar = 0.0f;
    Vec2 gravity;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = kSameAsStart, endSizeVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    Vec2 sourcePosition{}; // centre of emission in the emitter's own space
    Vec2 posVar;
    ParticlePositionType positionType = ParticlePositionType::Free;
    bool additive = false;
};

// A quad particle system. The particle store is allocated once, for totalParticles; a
// running system neither allocates nor frees. All live particles go out as one batch.
//
// Effects with their own look derive from it and override initWithTotalParticles, calling
// the base first and then filling settings():
//
//     bool initWithTotalParticles(int n) override
//     {
//         if (!ParticleSystem::initWithTotalParticles(n))
//             return false;
//         settings().duration = 0.2f;
//         ...
//         return true;
//     }
//
// and are made with ParticleSystem::createWithTotalParticles<TheEffect>(n).
class ParticleSystem : public Node {
public:
    static constexpr int kMaxTotalParticles = 20000;

    static ParticleSystem* create(int totalParticles);
    // From a particle file (see engine/fx/README.md); null after one log line when the file
    // is missing or not a valid particle file.
    static ParticleSystem* createFromFile(const std::string& name);

    template <class T>
    static T* createWithTotalParticles(int totalParticles)
    {
        T* system = new T();
        if (system->initWithTotalParticles(totalParticles)) {
            system->autorelease();
            return system;
        }
        delete system;
        return nullptr;
    }

    // False for a count outside 1..kMaxTotalParticles.
    virtual bool initWithTotalParticles(int totalParticles);
    bool initWithFile(const std::string& name);
    ~ParticleSystem() override;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Retained; null draws plain coloured squares.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }

    // Starts emitting from scratch: live particles are dropped, the duration starts over.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return count_; }
    int totalParticles() const { return total_; }
    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // One step of emission and motion. Scheduled every frame while the system is running;
    // callers may also step it by hand (warming it up before it is shown).
    void update(float dt) override;

    void onEnter() override;
    void onExit() override;
    // With no live particle and nothing below, not even its transform is worked out.
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;
    void prepareImages() override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 pos;    // in the space of the position type
        Vec2 centre; // emission centre at birth, same space (radial acceleration pulls from it)
        Vec2 velocity;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        float radialAccel, tangentialAccel;
    };

    void addParticle();
    AffineTransform birthTransform() const;
    float random11();

    ParticleSettings settings_;
    std::unique_ptr<Particle[]> particles_;
    int total_ = 0;
    int count_ = 0;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    Texture2D* texture_ = nullptr;
    std::uint32_t random_ = 0;
};

} // namespace engine
