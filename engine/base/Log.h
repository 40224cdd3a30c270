#pragma once

#include <string>
#include <vector>

namespace engine {

// The one way anything is logged. printf-style; a trailing newline is added.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where lines are written: standard error, unless a host has a log of its own (Android's,
// where standard error goes nowhere). Null restores standard error.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

// Lines that only help a developer follow the game (host calls, state changes): kept by
// captures, but written out only when verbose logging is on (off by default).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setVerboseLog(bool on);

class LogCapture;
void keepInCaptures(const char* line);

// While alive, every logged line is also kept here (tests read them). Nestable.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    void clear() { lines_.clear(); }

private:
    friend void keepInCaptures(const char* line);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

} // namespace engine
