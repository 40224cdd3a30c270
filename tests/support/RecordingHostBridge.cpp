/*
 * Keeps the host calls a test provokes in one list, in the order they came, and answers questions
 * about them from it.
 */
#include "support/RecordingHostBridge.h"

#include <algorithm>

RecordingHostBridge::~RecordingHostBridge()
{
    // A bridge installed later by someone else stays in place.
    if (&installed() == this)
        install(nullptr);
}

int RecordingHostBridge::hasGS(int code)
{
    record("hasGS", code);
    // Codes without a set answer count as 1.
    const auto it = answers_.find(code);
    return it == answers_.end() ? 1 : it->second;
}

int RecordingHostBridge::count(std::string_view name) const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

std::string RecordingHostBridge::lastLink() const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == "openURL")
            return it->link;
    return {};
}

void RecordingHostBridge::record(const char* name, int code, const char* link)
{
    // A null link is stored as empty, since std::string cannot be built from null.
    calls_.push_back({name, code, link ? link : ""});
}
