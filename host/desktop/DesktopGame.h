#pragma once

struct LaunchOptions;

// Opens the window (or the headless backend), runs the chosen app until it ends or a limit
// is reached, and saves the screenshot; returns the process exit status.
int runDesktopGame(const LaunchOptions& options);
