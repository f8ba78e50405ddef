#pragma once

#include <cstdint>

namespace Engine {

// A picture a camera draws into instead of the screen (a shop portrait, say),
// shown by a UiRawImage. Only its size and state live here; the GL objects
// belong to the window's RenderTargets, which draws it when asked and drops
// its objects once the last holder lets go. Without a window it is never
// drawn and stays empty.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Draw it again at the end of this frame (once).
    void requestRender() { renderPending_ = true; }
    bool renderPending() const { return renderPending_; }
    // How often it has been drawn; 0 while it is empty.
    int renderCount() const { return renderCount_; }

    // --- for RenderTargets ---------------------------------------------------
    // The GL texture name, 0 until the picture exists.
    uint32_t textureName() const { return textureName_; }
    void markRendered(uint32_t textureName);

private:
    int width_;
    int height_;
    bool renderPending_ = true;
    int renderCount_ = 0;
    uint32_t textureName_ = 0;
};

}  // namespace Engine
