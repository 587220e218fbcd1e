// PNG output through stb_image_write (its one implementation in the program lives here).
#include "engine/render/PngWriter.h"

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_LESS_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool PngWriter::Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
        Debug::LogError("Cannot write '{}': {} bytes do not make a {}x{} picture", path, rgba.size(), width,
                        height);
        return false;
    }
    // PNG rows run top first: start at the last row and step backwards.
    const uint8_t* top = rgba.data() + stride * static_cast<size_t>(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, top, -static_cast<int>(stride))) {
        Debug::LogError("Cannot write the picture to '{}'", path);
        return false;
    }
    return true;
}
