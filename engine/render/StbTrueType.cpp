// stb_truetype's implementation, compiled into the engine: no platform library is needed to
// draw text.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
