#pragma once

#include "DesktopSettings.h"

#include <string>

// The settings of this run and their file. The file is read once, at start; it is written
// only when something differs from what it holds, and never when it could not be read (a
// file the game does not understand as a whole is the player's, not ours to replace).
class SettingsStore {
public:
    // An empty path: there is nowhere to keep settings (said once, at the first save).
    explicit SettingsStore(std::string path);

    const DesktopSettings& settings() const { return settings_; }
    DesktopSettings& edit() { return settings_; }
    const std::string& path() const { return path_; }
    // The one line said at start about what was not used; empty when all was.
    const std::string& readWarning() const { return readWarning_; }

    // Writes the settings when they changed. False when they could not be kept; the reason
    // is logged the first time only, and is what the player should be told.
    bool save();
    const std::string& saveProblem() const { return saveProblem_; }

private:
    std::string path_;
    DesktopSettings settings_;
    DesktopSettings onDisk_;
    bool writable_ = true;
    bool reported_ = false;
    std::string readWarning_;
    std::string saveProblem_;
};
