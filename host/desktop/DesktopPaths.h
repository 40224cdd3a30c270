#pragma once

#include <string>

// Where the installed game finds its assets: an explicit directory, else assets/ beside the
// executable, else share/cragtrek/assets of the install prefix, else the source tree's.
std::string findAssetRoot(const std::string& requested);
// The save file directory: the requested one, else the user's data folder for the game.
// The directory is created when missing; empty when there is none to be had.
std::string findDataDir(const std::string& requested);
