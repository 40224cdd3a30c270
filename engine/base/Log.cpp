#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

LogCapture* g_capture = nullptr;

void toStandardError(const char* line) { std::fprintf(stderr, "%s\n", line); }

LogSink g_sink = toStandardError;

} // namespace

void setLogSink(LogSink sink) { g_sink = sink ? sink : toStandardError; }

void logLine(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    g_sink(buffer);
    for (LogCapture* c = g_capture; c; c = c->previous_)
        c->lines_.emplace_back(buffer);
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }

LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::contains(const std::string& line) const
{
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

} // namespace engine
