#pragma once

#include <string>

// Where the desktop game keeps its progress, by the XDG base directory rules.
struct DataDirectory {
    std::string dir;     // empty when there is none to be had
    std::string problem; // why not, for the player and the log
};

// The requested directory as given; else $XDG_DATA_HOME/cragtrek when that is absolute;
// else $HOME/.local/share/cragtrek when HOME is absolute; else none. Null means unset.
DataDirectory chooseDataDirectory(const std::string& requested, const char* xdgDataHome, const char* home);
// The choice from this process's environment, created when missing.
DataDirectory findDataDirectory(const std::string& requested);
