#pragma once

#include "replay/Replay.h"

#include <string>

namespace replay {

// Where the command line asked every finished run's replay to be written (--record);
// empty for nowhere. Each run overwrites the one before, so the file holds the latest.
class RecordTarget {
public:
    static void set(std::string path);
    static const std::string& path();
    // Writes run there when a path is set; a failure is logged and remembered.
    static void write(const Replay& run);
    // Whether any write failed, for the exit status of a headless run.
    static bool failed();
};

} // namespace replay
