#include "DesktopPaths.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace {

std::string executableDir()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

bool isAssetTree(const std::filesystem::path& dir)
{
    std::error_code ec;
    return std::filesystem::is_directory(dir / "sd", ec) || std::filesystem::is_directory(dir / "hd", ec);
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string findAssetRoot(const std::string& requested)
{
    if (!requested.empty())
        return withoutTrailingSlash(requested);
    const std::string exe = executableDir();
    if (!exe.empty()) {
        for (const char* relative : {"assets", "../share/cragtrek/assets"}) {
            const std::filesystem::path candidate = std::filesystem::path(exe) / relative;
            if (isAssetTree(candidate))
                return std::filesystem::weakly_canonical(candidate).string();
        }
    }
    return CRAGTREK_ASSET_DIR;
}

std::string findDataDir(const std::string& requested)
{
    if (requested.empty()) {
        char* pref = SDL_GetPrefPath("", "cragtrek");
        if (!pref) {
            engine::logLine("can not find a data directory: %s", SDL_GetError());
            return {};
        }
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
