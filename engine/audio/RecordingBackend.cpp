/*
 * Turns each command into an entry in calls_, in the order received, while two flags model the
 * music. musicPlaying_ answers the engine's query, and haveTrack_ remembers whether there is
 * something to resume. Tests install it, drive the game, then search the list with count() and
 * lastMusic(). Clearing the list leaves the flags and the id counter alone.
 */
#include "engine/audio/RecordingBackend.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <memory>

namespace engine {

RecordingBackend& RecordingBackend::install()
{
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, since the pointer is empty afterwards. The reference holds until the
    // engine gets another backend.
    RecordingBackend& ref = *backend;
    AudioEngine::shared().setBackend(std::move(backend));
    return ref;
}

void RecordingBackend::record(Op op, std::string_view file, bool loop, float volume, unsigned id)
{
    calls_.push_back({op, std::string(file), loop, volume, id});
}

void RecordingBackend::preloadMusic(std::string_view file) { record(Op::PreloadMusic, file); }

void RecordingBackend::playMusic(std::string_view file, bool loop)
{
    record(Op::PlayMusic, file, loop);
    musicPlaying_ = haveTrack_ = true;
}

void RecordingBackend::stopMusic()
{
    record(Op::StopMusic);
    musicPlaying_ = haveTrack_ = false;
}

void RecordingBackend::pauseMusic()
{
    record(Op::PauseMusic);
    // haveTrack_ stays set, which is how a paused track differs from a stopped one.
    musicPlaying_ = false;
}

void RecordingBackend::resumeMusic()
{
    record(Op::ResumeMusic);
    // Resuming after a stop, or before a first play, leaves the music not playing.
    musicPlaying_ = haveTrack_;
}

void RecordingBackend::setMusicVolume(float volume) { record(Op::SetMusicVolume, {}, false, volume); }

void RecordingBackend::preloadEffect(std::string_view file) { record(Op::PreloadEffect, file); }

unsigned RecordingBackend::playEffect(std::string_view file, bool loop)
{
    // Incremented before use, so the first effect gets id 1 and 0 keeps meaning none.
    record(Op::PlayEffect, file, loop, 0.0f, ++nextId_);
    return nextId_;
}

void RecordingBackend::stopEffect(unsigned id) { record(Op::StopEffect, {}, false, 0.0f, id); }

void RecordingBackend::pauseAllEffects() { record(Op::PauseAllEffects); }

void RecordingBackend::resumeAllEffects() { record(Op::ResumeAllEffects); }

void RecordingBackend::unloadEffect(std::string_view file) { record(Op::UnloadEffect, file); }

void RecordingBackend::setEffectsVolume(float volume) { record(Op::SetEffectsVolume, {}, false, volume); }

void RecordingBackend::setEffectLevel(unsigned id, float volume, float rate)
{
    record(Op::SetEffectLevel, {}, false, volume, id);
    // record() has no rate parameter, so the rate is filled into the entry it has just appended.
    calls_.back().rate = rate;
}

void RecordingBackend::shutdown()
{
    record(Op::Shutdown);
    musicPlaying_ = haveTrack_ = false;
}

int RecordingBackend::count(Op op, std::string_view file) const
{
    // An empty file matches every call of that kind, including those that carry no name.
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op && (file.empty() || c.file == file); }));
}

std::string RecordingBackend::lastMusic() const
{
    // Searches from the newest call back. Preloads are passed over, and a track that was stopped
    // since still counts.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->op == Op::PlayMusic)
            return it->file;
    return {};
}

} // namespace engine
