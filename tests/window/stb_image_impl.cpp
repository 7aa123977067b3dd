// The image decoder for the smoke test's screenshot checks.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
