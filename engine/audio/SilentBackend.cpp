/*
 * Pausing affects only playing music and resuming only paused music, so stopped music stays
 * stopped.
 */
#include "engine/audio/SilentBackend.h"

namespace engine {

void SilentBackend::pauseMusic()
{
    if (musicState_ == MusicState::Playing)
        musicState_ = MusicState::Paused;
}

void SilentBackend::resumeMusic()
{
    if (musicState_ == MusicState::Paused)
        musicState_ = MusicState::Playing;
}

} // namespace engine
