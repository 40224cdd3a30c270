#pragma once

// Taken by every file that includes Box2D (a forced include): Box2D's rotations call sinf,
// cosf and atan2f, whose results differ between CPUs; these names are turned into the
// engine's portable functions. The C headers come first so that their declarations keep
// the real names.
#include <cmath>
#include <math.h>

#include "../../engine/base/PortableMath.h"

#define sinf(x) ::engine::portableSin(x)
#define cosf(x) ::engine::portableCos(x)
#define atan2f(y, x) ::engine::portableAtan2((y), (x))
