#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/DebugUiLine.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/ScreenRect.h"

namespace Engine {

struct DebugUiDefinition {
    // A TrueType font; empty: the system's sans-serif font (fontconfig), or
    // Dear ImGui's built-in one when there is none.
    std::filesystem::path fontFile;
};

// Immediate-mode debug drawing over the frame with Dear ImGui: labels (the
// debug console) and overlay windows of key/value lines with a tree that
// opens and closes under the pointer. The runner passes the pointer on and
// leaves the game the presses the overlay does not take. Once per frame:
//   beginFrame(...);  label(...) / overlayWindow(...) any number of times;  endFrame();
// endFrame draws into the current framebuffer, after the scene and before the swap.
class DebugUi {
public:
    // Needs a current OpenGL ES 3.0 context. Nothing, with the reason in the
    // log and in `error`, if the GL backend cannot start.
    static std::unique_ptr<DebugUi> create(const DebugUiDefinition& definition = {},
                                           std::string* error = nullptr);

    ~DebugUi();
    DebugUi(const DebugUi&) = delete;
    DebugUi& operator=(const DebugUi&) = delete;

    void beginFrame(glm::ivec2 drawableSize, float deltaSeconds);
    // Text in a rectangle of drawable pixels. "\n" breaks lines; "\r" is ignored.
    void label(std::string_view text, const ScreenRect& rect, const LabelStyle& style);
    // A translucent window with a title and key/value lines, sized to fit,
    // with its top left at `position` (drawable pixels); below the lines, when
    // given, a tree under a heading, every node closed until pressed open.
    void overlayWindow(std::string_view title, std::span<const DebugUiLine> lines, glm::vec2 position,
                       std::string_view treeTitle = {}, std::span<const DebugUiTreeNode> tree = {});

    // The pointer, in drawable pixels from the top left, before beginFrame. A
    // press and its release between two frames still count as a press.
    void pointerMoved(glm::vec2 position);
    void pointerButton(bool down);
    // Whether the last frame drew an overlay window with a tree at this point
    // (drawable pixels from the top left): presses there are the overlay's.
    bool overlayAt(glm::vec2 position) const;
    void endFrame();

    // The font file in use; empty for the built-in font.
    const std::filesystem::path& fontFile() const;

private:
    struct Impl;
    explicit DebugUi(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
