/*
 * Holds the replay path and a failure flag in one static object behind the class's static methods.
 */
#include "replay/RecordTarget.h"

#include "replay/ReplayFile.h"

#include "engine/base/Log.h"

namespace replay {
namespace {

struct Target {
    std::string path;
    bool failed = false;
};

Target& target()
{
    static Target t;
    return t;
}

} // namespace

void RecordTarget::set(std::string path)
{
    target().path = std::move(path);
    // A new path starts with a clean record; a later successful write does not clear an earlier
    // failure.
    target().failed = false;
}

const std::string& RecordTarget::path() { return target().path; }

void RecordTarget::write(const Replay& run)
{
    Target& t = target();
    // With no path set, a finished run is passed over without counting as a failure.
    if (t.path.empty())
        return;
    if (!saveReplayFile(t.path, run)) {
        engine::logLine("can not write the replay %s", t.path.c_str());
        t.failed = true;
    }
}

bool RecordTarget::failed() { return target().failed; }

} // namespace replay
