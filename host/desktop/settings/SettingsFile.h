#pragma once

#include "DesktopSettings.h"

#include "state/AtomicFile.h"

#include <string>
#include <string_view>
#include <vector>

// settings.ini: a few "key = value" lines in [sections], written whole and atomically.
// Reading is strict per value and forgiving per file: a value that is not understood keeps
// its default and is reported, a key the game does not know is skipped (a newer version
// may have written it), and nothing read can stop the game.
struct SettingsRead {
    DesktopSettings settings;
    // Where the text was not understood: "line 3 (music)", one entry per bad line.
    std::vector<std::string> problems;
    // Why the file could not be read at all (then nothing in it is used and it must not be
    // replaced); empty when it was read or does not exist.
    std::string unreadable;
};

namespace settingsFile {

// Larger is not a settings file of ours.
constexpr std::size_t kMaxBytes = 64 * 1024;

// $XDG_CONFIG_HOME/cragtrek/settings.ini when that is absolute, else
// $HOME/.config/cragtrek/settings.ini when HOME is; else empty. Null means unset.
std::string pathFor(const char* xdgConfigHome, const char* home);
SettingsRead parse(std::string_view text);
// A missing file reads as the defaults with no problem.
SettingsRead read(const std::string& path);
std::string format(const DesktopSettings& settings);
// Makes the folder when it is missing.
AtomicFile::Result write(const std::string& path, const DesktopSettings& settings);
// The one line that tells what was not used, or empty when everything was.
std::string warning(const std::string& path, const SettingsRead& read);

} // namespace settingsFile
