/*
 * Picks the asset folder: a requested one is taken without a test, otherwise the first candidate
 * that holds a manifest wins. When none does, root stays at the last candidate, so the caller
 * still has a folder to check and report.
 */
#include "AssetRoot.h"

#include "AssetCheck.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

AssetRootSearch findAssetRoot(const std::string& requested, const std::string& executableDir)
{
    AssetRootSearch search;
    if (!requested.empty()) {
        search.root = withoutTrailingSlash(requested);
        search.lookedIn.push_back(search.root);
        return search;
    }
    for (const char* relative : {"assets", CRAGTREK_DATA_FROM_EXE}) {
        const fs::path candidate = fs::path(executableDir) / relative;
        std::error_code ec;
        // Resolves links and ".." even when the end of the path does not exist; on an error the
        // path is only tidied as text.
        search.root = fs::weakly_canonical(candidate, ec).string();
        if (ec)
            search.root = candidate.lexically_normal().string();
        search.root = withoutTrailingSlash(search.root);
        search.lookedIn.push_back(search.root);
        if (fs::is_regular_file(fs::path(search.root) / kAssetManifest, ec))
            break;
    }
    return search;
}
