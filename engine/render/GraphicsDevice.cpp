/*
 * Numbers each device as it is constructed, counting up from 1.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {
unsigned g_nextSerial = 1;
}

GraphicsDevice::GraphicsDevice() : serial_(g_nextSerial++) {}

} // namespace engine
