/*
 * Formats log lines, sends them to a replaceable sink and copies them to the active captures. The
 * captures form a linked stack headed by g_capture, and each one in it receives the line.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

LogCapture* g_capture = nullptr;

void toStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

LogSink g_sink = toStandardError;
bool g_verbose = false;

void emit(bool toSink, const char* format, va_list args)
{
    char buffer[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (toSink)
        g_sink(buffer);
    keepInCaptures(buffer);
}

} // namespace

void setLogSink(LogSink sink) { g_sink = sink ? sink : toStandardError; }

void keepInCaptures(const char* line)
{
    for (LogCapture* c = g_capture; c; c = c->previous_)
        c->lines_.emplace_back(line);
}

void setVerboseLog(bool on) { g_verbose = on; }

void logLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(true, format, args);
    va_end(args);
}

void logDebug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Captures receive debug lines even when verbose logging is off; the flag controls only the
    // sink.
    emit(g_verbose, format, args);
    va_end(args);
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }

// Captures must end in reverse order of creation, or the head would skip or outlive one.
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::contains(const std::string& line) const
{
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

} // namespace engine
