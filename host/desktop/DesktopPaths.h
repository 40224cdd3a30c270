#pragma once

#include <string>

// The save file directory: the requested one, else the user's data folder for the game.
// The directory is created when missing; empty when there is none to be had.
std::string findDataDir(const std::string& requested);
