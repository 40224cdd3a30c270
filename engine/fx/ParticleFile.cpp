/*
 * Turns the text of a particle file into a filled ParticleFile. The text is first parsed into a
 * dictionary; each entry is then either one of two special keys or looked up in a table that pairs
 * a key with a function writing one settings member. Checks and defaults that depend on more than
 * one key wait until the whole dictionary has been read, so the order of the keys has no effect. A
 * failure found after parsing sets error and can leave out partly filled.
 */
#include "engine/fx/ParticleFile.h"

#include "engine/fx/Plist.h"

namespace engine {

namespace {

using Setter = void (*)(ParticleSettings&, float);

// One row of the lookup table. The lambdas capture nothing, so they convert to plain function
// pointers and the table can be constexpr. A new float setting needs only a new row.
struct Field {
    std::string_view key;
    Setter set;
};

// Every numeric key of the format and where it goes.
constexpr Field kFields[] = {
    {"duration", [](ParticleSettings& s, float v) { s.duration = v; }},
    {"emissionRate", [](ParticleSettings& s, float v) { s.emissionRate = v; }},
    {"life", [](ParticleSettings& s, float v) { s.life = v; }},
    {"lifeVariance", [](ParticleSettings& s, float v) { s.lifeVar = v; }},
    {"angle", [](ParticleSettings& s, float v) { s.angle = v; }},
    {"angleVariance", [](ParticleSettings& s, float v) { s.angleVar = v; }},
    {"speed", [](ParticleSettings& s, float v) { s.speed = v; }},
    {"speedVariance", [](ParticleSettings& s, float v) { s.speedVar = v; }},
    {"gravityX", [](ParticleSettings& s, float v) { s.gravity.x = v; }},
    {"gravityY", [](ParticleSettings& s, float v) { s.gravity.y = v; }},
    {"radialAccel", [](ParticleSettings& s, float v) { s.radialAccel = v; }},
    {"radialAccelVariance", [](ParticleSettings& s, float v) { s.radialAccelVar = v; }},
    {"tangentialAccel", [](ParticleSettings& s, float v) { s.tangentialAccel = v; }},
    {"tangentialAccelVariance", [](ParticleSettings& s, float v) { s.tangentialAccelVar = v; }},
    {"startSize", [](ParticleSettings& s, float v) { s.startSize = v; }},
    {"startSizeVariance", [](ParticleSettings& s, float v) { s.startSizeVar = v; }},
    {"endSize", [](ParticleSettings& s, float v) { s.endSize = v; }},
    {"endSizeVariance", [](ParticleSettings& s, float v) { s.endSizeVar = v; }},
    {"startSpin", [](ParticleSettings& s, float v) { s.startSpin = v; }},
    {"startSpinVariance", [](ParticleSettings& s, float v) { s.startSpinVar = v; }},
    {"endSpin", [](ParticleSettings& s, float v) { s.endSpin = v; }},
    {"endSpinVariance", [](ParticleSettings& s, float v) { s.endSpinVar = v; }},
    {"startColorRed", [](ParticleSettings& s, float v) { s.startColor.r = v; }},
    {"startColorGreen", [](ParticleSettings& s, float v) { s.startColor.g = v; }},
    {"startColorBlue", [](ParticleSettings& s, float v) { s.startColor.b = v; }},
    {"startColorAlpha", [](ParticleSettings& s, float v) { s.startColor.a = v; }},
    {"startColorVarianceRed", [](ParticleSettings& s, float v) { s.startColorVar.r = v; }},
    {"startColorVarianceGreen", [](ParticleSettings& s, float v) { s.startColorVar.g = v; }},
    {"startColorVarianceBlue", [](ParticleSettings& s, float v) { s.startColorVar.b = v; }},
    {"startColorVarianceAlpha", [](ParticleSettings& s, float v) { s.startColorVar.a = v; }},
    {"endColorRed", [](ParticleSettings& s, float v) { s.endColor.r = v; }},
    {"endColorGreen", [](ParticleSettings& s, float v) { s.endColor.g = v; }},
    {"endColorBlue", [](ParticleSettings& s, float v) { s.endColor.b = v; }},
    {"endColorAlpha", [](ParticleSettings& s, float v) { s.endColor.a = v; }},
    {"endColorVarianceRed", [](ParticleSettings& s, float v) { s.endColorVar.r = v; }},
    {"endColorVarianceGreen", [](ParticleSettings& s, float v) { s.endColorVar.g = v; }},
    {"endColorVarianceBlue", [](ParticleSettings& s, float v) { s.endColorVar.b = v; }},
    {"endColorVarianceAlpha", [](ParticleSettings& s, float v) { s.endColorVar.a = v; }},
    {"sourcePositionX", [](ParticleSettings& s, float v) { s.sourcePosition.x = v; }},
    {"sourcePositionY", [](ParticleSettings& s, float v) { s.sourcePosition.y = v; }},
    {"positionVarianceX", [](ParticleSettings& s, float v) { s.posVar.x = v; }},
    {"positionVarianceY", [](ParticleSettings& s, float v) { s.posVar.y = v; }},
    {"blendAdditive", [](ParticleSettings& s, float v) { s.additive = v != 0.0f; }},
};

// The member defaults of ParticleSettings suit effects built in code: endless duration, end size
// same as start, white colours. A file promises 0 for absent keys, so the members with non-zero
// defaults are reset here; a member added later with such a default must be reset too.
ParticleSettings zeroSettings()
{
    ParticleSettings s;
    s.duration = 0.0f;
    s.endSize = 0.0f;
    s.startColor = s.endColor = Color4F{0, 0, 0, 0};
    return s;
}

// Settings are floats; anything beyond that range is nonsense in a particle file.
bool fitsFloat(double v) { return v >= -3.0e38 && v <= 3.0e38; }

} // namespace

bool readParticleFile(std::string_view text, ParticleFile& out, std::string& error)
{
    PlistDict dict;
    if (!parsePlistDict(text, dict, error))
        return false;

    out = ParticleFile{};
    out.settings = zeroSettings();
    bool hasEmissionRate = false;
    // Kept as a double so that the range is checked before the conversion to int. It starts at 0,
    // which the check below rejects, so a file without the key fails.
    double maxParticles = 0.0;
    for (const auto& [key, value] : dict) {
        const bool numeric = value.type != PlistValue::Type::String;
        if (key == "textureFileName") {
            if (numeric) {
                error = "textureFileName must be a string";
                return false;
            }
            out.textureFileName = value.text;
            continue;
        }
        if (key == "maxParticles") {
            if (!numeric) {
                error = "maxParticles must be a number";
                return false;
            }
            maxParticles = value.number;
            continue;
        }
        // A key with no row falls out of the loop and is ignored, whatever its type.
        for (const Field& field : kFields) {
            if (field.key != key)
                continue;
            if (!numeric || !fitsFloat(value.number)) {
                error = key + " must be a number";
                return false;
            }
            field.set(out.settings, static_cast<float>(value.number));
            // Remembered separately because a rate of 0 written in the file must be kept, not
            // replaced by the default.
            hasEmissionRate = hasEmissionRate || key == "emissionRate";
            break;
        }
    }

    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(maxParticles >= 1.0 && maxParticles <= ParticleSystem::kMaxTotalParticles)) {
        error = "maxParticles must be 1 to " + std::to_string(ParticleSystem::kMaxTotalParticles);
        return false;
    }
    out.maxParticles = static_cast<int>(maxParticles);
    // With 300 particles and a life of 2 the rate becomes 150 a second, about as fast as a full
    // store dies off. A life of 0 would divide by zero, so the rate then stays 0 and nothing is
    // emitted.
    if (!hasEmissionRate && out.settings.life > 0.0f)
        out.settings.emissionRate = static_cast<float>(out.maxParticles) / out.settings.life;
    return true;
}

} // namespace engine
