// Feeds arbitrary bytes to the replay reader, once as they are and once with the checksum
// made to match, so that the checks behind the checksum are reached too. Nothing may
// crash, and whatever is read must write back as the very same bytes: the format has one
// encoding per replay.
#include "replay/Checksum.h"
#include "replay/ReplayCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void readAndRewrite(const std::uint8_t* data, std::size_t size)
{
    replay::Replay run;
    if (replay::decodeReplay(data, size, run) != replay::ReadError::None)
        return;
    const std::vector<std::uint8_t> again = replay::encodeReplay(run);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAndRewrite(data, size);
    if (size < 4)
        return 0;
    std::vector<std::uint8_t> signed_(data, data + size);
    const std::uint32_t crc = replay::crc32(signed_.data(), size - 4);
    for (int i = 0; i < 4; ++i)
        signed_[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    readAndRewrite(signed_.data(), size);
    return 0;
}
