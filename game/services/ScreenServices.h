#pragma once

namespace engine {
class AudioEngine;
}
namespace replay {
class RunRecords;
}
class GameManager;
class GameState;
class HostBridge;
class Language;
struct LinkSettings;

// What a screen works with besides the scene it stands in, handed to it when it is built, so
// a test can build one over its own profile, host and records. None is owned; each outlives
// the screens that hold it.
struct ScreenServices {
    engine::AudioEngine* audio = nullptr;
    // The play state that spans screens (current level, steering, pause) and the music.
    GameManager* game = nullptr;
    // The saved progress: scores, coins, products, the truck and wheel.
    GameState* profile = nullptr;
    HostBridge* host = nullptr;
    const LinkSettings* links = nullptr;
    replay::RunRecords* records = nullptr;
    // The texts' and images' language.
    const Language* language = nullptr;
};
