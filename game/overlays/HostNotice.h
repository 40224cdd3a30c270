#pragma once

#include <string>

// A short line near the bottom of whatever screen is up, saying what the host did for the
// player (where a screenshot went, a link that would not open). It goes away by itself.
namespace HostNotice {

constexpr int kTag = 0x4e07;
constexpr float kShowSeconds = 2.0f;

// Replaces a notice still up. Does nothing without a running scene.
void show(const std::string& text);

} // namespace HostNotice
