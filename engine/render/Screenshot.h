#pragma once

#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"

namespace Engine {

class Renderer;

// Writes images as PNG files.
class Screenshot {
public:
    // The file is written whole or not at all (a temporary file is renamed
    // over it). False, with the file and the reason in the log and in
    // `error`, when it cannot be written.
    static bool writePng(const std::filesystem::path& file, const PixelImage& image,
                         std::string* error = nullptr);

    // Reads the renderer's last frame (before the swap) and writes it.
    static bool capture(const Renderer& renderer, const std::filesystem::path& file,
                        std::string* error = nullptr);
};

}  // namespace Engine
