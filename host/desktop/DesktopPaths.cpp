/*
 * Picks the save directory, creating a requested one with its missing parents, and returns it
 * without trailing slashes.
 */
#include "DesktopPaths.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace {

std::string withoutTrailingSlash(std::string path)
{
    // A lone "/" is kept, as stripping it would leave an empty path; "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string findDataDir(const std::string& requested)
{
    if (requested.empty()) {
        char* pref = SDL_GetPrefPath("", "cragtrek");
        if (!pref) {
            engine::logLine("can not find a data directory: %s", SDL_GetError());
            return {};
        }
        // SDL owns the allocation, so the text is copied before SDL_free.
        std::string dir = pref;
        SDL_free(pref);
        return withoutTrailingSlash(dir);
    }
    std::error_code ec;
    std::filesystem::create_directories(requested, ec);
    if (ec)
        engine::logLine("can not create data directory %s: %s", requested.c_str(), ec.message().c_str());
    return withoutTrailingSlash(requested);
}
