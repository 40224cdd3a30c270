/*
 * Moves one replay between disk and memory: loading reads the whole file in one go and leaves
 * judging its contents to decodeReplay, saving encodes first and hands the finished bytes to
 * AtomicFile. Each refusal becomes a line of text in LoadResult.
 */
#include "replay/ReplayFile.h"

#include "replay/ReplayCodec.h"
#include "state/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace replay {
namespace {

// Well above the largest replay the format allows (every step its own run).
constexpr std::size_t kMaxFileSize = 16 + kMaxSteps * 10;

} // namespace

LoadResult loadReplayFile(const std::string& path, Replay& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {std::string("can not open it: ") + std::strerror(errno)};
    // One byte above the limit: with kMaxSteps at 18000 the limit is 180016, so reading 180017
    // bytes shows that the file is too large.
    std::vector<std::uint8_t> bytes(kMaxFileSize + 1);
    const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return {"can not read it"};
    if (size > kMaxFileSize)
        return {"the file is far too large for a replay"};
    const ReadError error = decodeReplay(bytes.data(), size, out);
    if (error != ReadError::None)
        return {describe(error)};
    return {};
}

bool saveReplayFile(const std::string& path, const Replay& replay)
{
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    return AtomicFile::write(path, bytes.data(), bytes.size()).ok();
}

} // namespace replay
