/*
 * Encodes an RGBA image as PNG in memory, then puts it on disk through a temporary file. capture()
 * reads the pixels back from the renderer and hands them to writePng(). Failures in both go
 * through fail(), so the log and the caller's error text carry the same message.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// stb may deliver the PNG in several pieces, so each call appends to the vector passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool fail(const std::filesystem::path& file, const std::string& reason, std::string* error) {
    const std::string message = "screenshot: cannot write " + file.string() + ": " + reason;
    Log::error(message);
    if (error) *error = message;
    return false;
}

}  // namespace

bool Screenshot::writePng(const std::filesystem::path& file, const PixelImage& image, std::string* error) {
    // Four bytes per pixel are required, as the encoder reads width * height * 4 bytes. Widening
    // before the multiplication keeps large sizes from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return fail(file,
                    "the image is empty or its pixels do not match its size " + std::to_string(image.width) +
                        "x" + std::to_string(image.height),
                    error);
    }
    // Fast rather than small: a timed screenshot is written before the frame
    // is shown (it is how the first frame's time is taken), and stb's default
    // deflate effort and per-row filter trials took most of that frame.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;
    std::vector<uint8_t> png;
    png.reserve(image.rgba.size() / 2);
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        return fail(file, "PNG encoding failed", error);
    }

    // The suffix goes after the whole name, so shot.png becomes shot.png.tmp in the same
    // directory, and the rename stays within one file system.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail(file, std::strerror(errno), error);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffered bytes, so some write errors show only now; the stream must
        // be tested after it.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return fail(file, "writing failed (disk full?)", error);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // A separate error code keeps a failed clean-up from replacing the reason in ec.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fail(file, ec.message(), error);
    }
    Log::info("screenshot: wrote " + file.string() + " (" + std::to_string(image.width) + "x" +
              std::to_string(image.height) + ")");
    return true;
}

bool Screenshot::capture(const Renderer& renderer, const std::filesystem::path& file, std::string* error) {
    PixelImage image;
    if (!renderer.readPixels(image)) return fail(file, "the frame could not be read back", error);
    return writePng(file, image, error);
}

}  // namespace Engine
