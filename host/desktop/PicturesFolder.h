#pragma once

#include <ctime>
#include <string>

// The user's pictures folder as the desktop names it (`xdg-user-dir PICTURES`, run without
// a shell), or the fallback when the tool is missing or names no existing directory.
std::string picturesFolder(const std::string& fallback, const std::string& tool = "xdg-user-dir");

// A new file name in dir for a screenshot taken at the given time; never one that exists.
std::string screenshotPath(const std::string& dir, std::time_t when);
