/*
 * Chooses the folder for progress and, in findDataDirectory, creates it. The choice itself takes
 * the environment as arguments and touches no disk, so it can be tried with any values.
 */
#include "DataDirectory.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kGameFolder = "cragtrek";

// The rules ignore a relative path: it would depend on where the game was started.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

// With nothing requested, "/data/" and any home give /data/cragtrek; "data" and "/home/sam" give
// /home/sam/.local/share/cragtrek, as the relative path is passed over. A requested folder may be
// relative and gets no game folder added.
DataDirectory chooseDataDirectory(const std::string& requested, const char* xdgDataHome, const char* home)
{
    if (!requested.empty())
        return {withoutTrailingSlash(requested), {}};
    if (isAbsolute(xdgDataHome))
        return {withoutTrailingSlash(xdgDataHome) + "/" + kGameFolder, {}};
    if (isAbsolute(home))
        return {withoutTrailingSlash(home) + "/.local/share/" + kGameFolder, {}};
    return {{}, "neither XDG_DATA_HOME nor HOME is an absolute path"};
}

DataDirectory findDataDirectory(const std::string& requested)
{
    DataDirectory choice = chooseDataDirectory(requested, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (choice.dir.empty()) {
        engine::logLine("there is no data directory: %s", choice.problem.c_str());
        return choice;
    }
    // A folder that already exists is no error; after a real failure the path is still returned,
    // with the reason logged.
    std::error_code ec;
    std::filesystem::create_directories(choice.dir, ec);
    if (ec)
        engine::logLine("can not create data directory %s: %s", choice.dir.c_str(), ec.message().c_str());
    return choice;
}
