#pragma once

namespace engine {
class Platform;
}

// The language the screens speak, read afresh at every question so that a language chosen
// while a screen is up (the desktop's settings over the pause overlay) is what the next
// label is built in. Copying a flag instead would freeze the old language.
class Language {
public:
    // The device's language, as the Director's platform reports it.
    constexpr Language() = default;
    // The language another platform reports; it must outlive this object.
    explicit constexpr Language(const engine::Platform& platform) : platform_(&platform) {}

    // Language code zh, alone or with a region (zh-CN, zh_TW).
    bool chinese() const;
    // name.png as this language shows it, in GameManager::localeImage's rotating buffers.
    const char* image(const char* name) const;

private:
    const engine::Platform* platform_ = nullptr;
};
