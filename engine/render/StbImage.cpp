// stb_image's implementation, compiled into the engine (PNG only, which is all the game
// ships), so that no platform image library is needed.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
