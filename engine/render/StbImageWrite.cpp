// stb_image_write's implementation, for the screenshots and test images that hosts write.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
