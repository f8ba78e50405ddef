// Debian builds libimgui.a against the system stb headers and leaves the font
// rasteriser and rectangle packer it calls to libstb; they are compiled here
// so that the engine links with the imgui archive alone.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
