#pragma once

// The one liblog function the engine writes through, declared as the NDK declares it (the
// NDK's header is not among the platform headers this build has).
extern "C" int __android_log_write(int priority, const char* tag, const char* text);

namespace engine {

constexpr int kAndroidLogInfo = 4;

} // namespace engine
