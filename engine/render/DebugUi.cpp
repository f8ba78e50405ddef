/*
 * Draws text labels and an overlay window of key and value lines, with an optional tree, through
 * Dear ImGui and its OpenGL ES 3 backend. create() sets up the context, the backend and the font
 * atlas, in that order; after that a frame is beginFrame, then labels and overlay windows, then
 * endFrame, which does the GL drawing. Pointer calls only store state, which the next beginFrame
 * hands to ImGui. The overlay's rectangle from the last drawn frame is kept so that overlayAt can
 * tell whether a press belongs to it. Public methods that talk to ImGui make this object's context
 * current first, since ImGui works on one current context.
 */
#include "engine/render/DebugUi.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>

#include <fstream>
#include <glm/common.hpp>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Engine {
namespace {

// Sizes baked into the font atlas; others are scaled from the nearest larger one.
constexpr std::array<float, 3> BAKED_SIZES{16.0f, 32.0f, 64.0f};
// Overlay text grows on tall (phone-resolution) screens.
constexpr float OVERLAY_FONT_SMALL = 16.0f;
constexpr float OVERLAY_FONT_LARGE = 32.0f;
constexpr int LARGE_SCREEN_HEIGHT = 1400;

// Latin with its supplements and extended A, and general punctuation.
constexpr ImWchar GLYPH_RANGES[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0};

// Takes the first match whose file is of a kind the rasteriser may read; an empty path means that
// none was found, and create() then turns to ImGui's built-in font.
std::filesystem::path systemSansFont() {
    for (const char* name : {"Noto Sans", "sans-serif"}) {
        const PlatformServices::FontFile font = PlatformServices::current().findFont(name, false);
        if (!font.found) continue;
        const std::filesystem::path file = font.file;
        const std::string ext = file.extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return file;
    }
    return {};
}

// ImGui asserts on a font it cannot parse; check first with the same rasteriser.
bool usableFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (data.empty()) return false;
    // A .ttc file holds several fonts, and index 0 picks the first. The offset is negative when
    // the data is not a font, so it is tested before stbtt_InitFont reads from it.
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    stbtt_fontinfo info;
    return offset >= 0 && stbtt_InitFont(&info, data.data(), offset) != 0;
}

ImU32 toImColour(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Bytes of the UTF-8 character that starts with `lead`.
int utf8Length(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is
    // 0xE, so 3. A stray continuation byte counts as 1, so a caller stepping by the result still
    // moves on.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

namespace {

// Nodes are shown while every one of their ancestors is open.
void drawTree(std::string_view title, std::span<const DebugUiTreeNode> tree) {
    // Titles are cut to 95 bytes; the zero-filled array supplies the terminator that the view may
    // lack.
    std::array<char, 96> heading{};
    std::copy_n(title.data(), std::min(title.size(), heading.size() - 1), heading.data());
    if (!ImGui::CollapsingHeader(heading.data())) return;
    int shownDepth = 0;  // nodes of this depth or less are shown; one TreePush per open level
    for (size_t i = 0; i < tree.size(); ++i) {
        const DebugUiTreeNode& node = tree[i];
        // The nodes must come parent first, with roots at depth 0. For depths 0, 1, 2, 1 with the
        // root open and the second node closed, shownDepth stays 1: the node of depth 2 is skipped
        // and the last one is shown.
        if (node.depth > shownDepth) continue;
        for (; shownDepth > node.depth; --shownDepth) ImGui::TreePop();
        const bool leaf = i + 1 == tree.size() || tree[i + 1].depth <= node.depth;
        // Folds the upper half of the id into the lower, so that ids differing only above bit 31
        // stay apart. The open state hangs on this id and not on the label, so a node stays open
        // when its text changes.
        ImGui::PushID(static_cast<int>(node.id ^ (node.id >> 32)));
        const ImGuiTreeNodeFlags flags =
            leaf ? ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen : ImGuiTreeNodeFlags_None;
        const bool open = ImGui::TreeNodeEx("##node", flags, "%.*s", static_cast<int>(node.label.size()),
                                            node.label.data());
        ImGui::PopID();
        // A leaf is drawn with NoTreePushOnOpen, so counting it here would lead to a TreePop
        // without a push.
        if (open && !leaf) ++shownDepth;
    }
    for (; shownDepth > 0; --shownDepth) ImGui::TreePop();
}

}  // namespace

// Owns the ImGui context and what belongs to it. The flags record how far setup and the current
// frame have got, so the destructor can undo just that, also when create() fails halfway.
struct DebugUi::Impl {
    ImGuiContext* context = nullptr;
    bool backend = false;
    bool inFrame = false;
    // In step with BAKED_SIZES: fonts[i] is baked at BAKED_SIZES[i]. The atlas owns the fonts.
    std::array<ImFont*, BAKED_SIZES.size()> fonts{};
    std::filesystem::path fontFile;
    glm::ivec2 drawableSize{0};
    // ImGui reads this position as no pointer at all, so nothing is hovered before the first
    // pointerMoved.
    glm::vec2 pointerAt{-FLT_MAX, -FLT_MAX};
    bool pointerHeld = false;
    bool pointerPressed = false;  // since the last frame
    // The overlay window with a tree, as the last frame drew it; empty at first.
    glm::vec2 pressableFrom{0.0f}, pressableTo{0.0f};

    // The order matters: an open frame is ended first, and the backend shuts down while its
    // context still exists. The backend deletes GL objects, so the GL context must still be
    // current here.
    ~Impl() {
        if (!context) return;
        ImGui::SetCurrentContext(context);
        if (inFrame) ImGui::EndFrame();
        if (backend) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(context);
    }

    // Needs the ImGui context to be current. An empty path bakes the built-in font at each size.
    // Clearing first drops what an earlier failed attempt left, so create() can call this again
    // with another file.
    bool loadFonts(const std::filesystem::path& file) {
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->Clear();
        for (size_t i = 0; i < BAKED_SIZES.size(); ++i) {
            ImFontConfig config;
            config.SizePixels = BAKED_SIZES[i];
            if (file.empty()) {
                fonts[i] = io.Fonts->AddFontDefault(&config);
            } else {
                config.OversampleH = 2;
                config.OversampleV = 1;
                fonts[i] = io.Fonts->AddFontFromFileTTF(file.string().c_str(), BAKED_SIZES[i], &config,
                                                        GLYPH_RANGES);
            }
            if (!fonts[i]) return false;
        }
        return io.Fonts->Build();
    }

    // Puts the built atlas into the backend's font texture as one channel,
    // read as white with the coverage in alpha (what the backend's own RGBA
    // upload holds, at a quarter of the size), then drops the atlas's pixels
    // and font files, which only a rebuild would need.
    static void uploadFontAtlas(ImTextureID backendTexture) {
        ImGuiIO& io = ImGui::GetIO();
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // RGBA, not one channel swizzled: WebGL has no texture swizzle.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        // Building the atlas forgot its texture.
        io.Fonts->SetTexID(backendTexture);
        // The backend keeps its GL texture name in the pointer-sized ImTextureID.
        const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(backendTexture));
        // The texture binding and the unpack alignment are put back afterwards, so GL code
        // elsewhere does not find them changed.
        GLint lastTexture = 0, lastAlignment = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // New storage under the same texture name: the backend goes on using and owning it,
        // whatever the size of the new atlas.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
        io.Fonts->ClearTexData();
        io.Fonts->ClearInputData();
    }

    // Picks the smallest baked size that is at least 90% of the wanted one, so slight enlarging is
    // accepted. 17 takes 16 (the limit is 15.3), 18 takes 32 (the limit is 16.2), and 100 takes
    // 64, the largest, and is scaled up.
    ImFont* fontFor(float size, float& bakedSize) const {
        for (size_t i = 0; i < BAKED_SIZES.size(); ++i) {
            if (BAKED_SIZES[i] >= size * 0.9f) {
                bakedSize = BAKED_SIZES[i];
                return fonts[i];
            }
        }
        bakedSize = BAKED_SIZES.back();
        return fonts.back();
    }

    // Calls `line(begin, end, index)` for each line as drawn: paragraphs at
    // "\n", broken at `wrapWidth` when it is positive.
    template <typename LineFunction>
    static int forEachLine(const ImFont* font, float size, const char* text, const char* end, float wrapWidth,
                           LineFunction&& line) {
        const float scale = size / font->FontSize;
        int index = 0;
        const char* paragraph = text;
        // The test includes `end`, so text that ends in a newline still yields a last empty line:
        // "a\n" gives two lines.
        while (paragraph <= end) {
            const char* paragraphEnd = std::find(paragraph, end, '\n');
            const char* s = paragraph;
            // The body runs at least once, so an empty paragraph counts as a line and keeps its
            // place in the index.
            do {
                const char* lineEnd = paragraphEnd;
                if (wrapWidth > 0.0f && s < paragraphEnd) {
                    lineEnd = font->CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth);
                    // When not even one character fits the width, one whole UTF-8 character is
                    // taken anyway. Without this the loop would not advance, and cutting at a
                    // single byte could split a character.
                    if (lineEnd <= s)
                        lineEnd = std::min(paragraphEnd, s + utf8Length(static_cast<unsigned char>(*s)));
                }
                line(s, lineEnd, index++);
                s = lineEnd;
                // A wrapped line's following blanks are not drawn.
                while (s < paragraphEnd && (*s == ' ' || *s == '\t')) ++s;
            } while (s < paragraphEnd);
            // Leaves before stepping past a newline that is not there.
            if (paragraphEnd == end) break;
            paragraph = paragraphEnd + 1;
        }
        return index;
    }
};

// Impl is complete from here on, which the unique_ptr needs in order to delete it.
DebugUi::DebugUi(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DebugUi::~DebugUi() = default;

// Needs a current OpenGL ES 3 context. A font that cannot be used is no failure: the choice goes
// from the definition's file to a system font and then to the built-in one. Null comes back when
// the backend or even the built-in font fails.
std::unique_ptr<DebugUi> DebugUi::create(const DebugUiDefinition& definition, std::string* error) {
    // Returning from create() after this destroys `impl`, which takes down whatever was already
    // set up.
    auto fail = [error](const std::string& message) -> std::unique_ptr<DebugUi> {
        Log::error("debug ui: " + message);
        if (error) *error = message;
        return nullptr;
    };
    IMGUI_CHECKVERSION();
    auto impl = std::make_unique<Impl>();
    impl->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl->context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing written next to the program, no input taken.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4.0f;

    // The backend makes its font texture from what the atlas holds: with no
    // font added yet, ImGui's small built-in one, so that no RGBA copy of the
    // real atlas is ever made; the real one goes into that texture below.
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) return fail("the OpenGL ES 3 backend does not start");
    // Set at once, so that a failure further down still shuts the backend down.
    impl->backend = true;
    // The backend would otherwise put this off until its first new frame; the font texture has to
    // exist now for the atlas to go into it.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects())
        return fail("the OpenGL ES 3 backend's shaders do not build");
    // Taken before loadFonts, because rebuilding the atlas loses the id.
    const ImTextureID fontTexture = io.Fonts->TexID;

    std::filesystem::path file = definition.fontFile;
    if (!file.empty() && !usableFont(file)) {
        Log::warning("debug ui: the font " + file.string() +
                     " cannot be read as TrueType; using the system font");
        file.clear();
    }
    if (file.empty()) file = systemSansFont();
    if (!file.empty() && !usableFont(file)) file.clear();
    // A file can pass usableFont and still fail to build into an atlas, so the built-in font gets
    // a second try.
    if (!impl->loadFonts(file)) {
        if (!file.empty())
            Log::warning("debug ui: the font " + file.string() + " does not load; using the built-in one");
        file.clear();
        if (!impl->loadFonts(file)) return fail("the built-in font does not load");
    }
    impl->fontFile = file;
    Impl::uploadFontAtlas(fontTexture);
    return std::unique_ptr<DebugUi>(new DebugUi(std::move(impl)));
}

void DebugUi::beginFrame(glm::ivec2 drawableSize, float deltaSeconds) {
    assert(!impl_->inFrame && "DebugUi::beginFrame called twice without endFrame");
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    // At least one pixel each way, so a minimised window gives no empty display.
    impl_->drawableSize = glm::max(drawableSize, glm::ivec2(1));
    io.DisplaySize =
        ImVec2(static_cast<float>(impl_->drawableSize.x), static_cast<float>(impl_->drawableSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui requires time to move forward between frames, so zero or negative steps become a tenth
    // of a millisecond.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    io.MousePos = ImVec2(impl_->pointerAt.x, impl_->pointerAt.y);
    // A press and release that both came since the last frame still show as held for this one, so
    // a quick tap is not lost. The flag is then cleared, and the following frame sees the release.
    io.MouseDown[0] = impl_->pointerHeld || impl_->pointerPressed;
    impl_->pointerPressed = false;
    impl_->pressableFrom = impl_->pressableTo = glm::vec2(0.0f);  // until this frame draws one
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    impl_->inFrame = true;
}

void DebugUi::label(std::string_view text, const ScreenRect& rect, const LabelStyle& style) {
    assert(impl_->inFrame && "DebugUi::label outside beginFrame/endFrame");
    if (text.empty() || rect.width <= 0.0f || rect.height <= 0.0f || style.fontSize <= 0.0f) return;
    ImGui::SetCurrentContext(impl_->context);
    float baked = 0.0f;
    const ImFont* font = impl_->fontFor(style.fontSize, baked);
    const float size = style.fontSize;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float wrap = style.wordWrap ? rect.width : 0.0f;

    // The alignment's values run row by row through a 3 by 3 grid: 5 is column 2, row 1, so right
    // and middle.
    const auto alignment = static_cast<int>(style.alignment);
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // upper, middle, lower
    float top = rect.y;
    // A first pass counts the lines, needed just for vertical placement or the background's
    // height. It must use the same font, size and wrap as the drawing pass below, or the two would
    // disagree.
    const int lines =
        row != 0 || style.background.a > 0.0f
            ? Impl::forEachLine(font, size, begin, end, wrap, [](const char*, const char*, int) {})
            : 0;
    if (row != 0) {
        // Three lines of size 16 in a height of 100 leave 52: the middle row starts 26 down and
        // the lower one 52. Text taller than the rectangle makes this negative, so it starts above
        // the top and is clipped.
        const float free = rect.height - static_cast<float>(lines) * size;
        top += row == 1 ? free * 0.5f : free;
    }
    // Under any overlay window.
    ImDrawList* drawList = ImGui::GetBackgroundDrawList();
    const ImVec4 clip(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    if (style.background.a > 0.0f) {
        const float pad = size * 0.25f;
        drawList->AddRectFilled(
            ImVec2(rect.x, std::max(rect.y, top - pad)),
            ImVec2(rect.x + rect.width, std::min(clip.w, top + static_cast<float>(lines) * size + pad)),
            toImColour(style.background), pad);
    }
    const ImU32 colour = toImColour(style.colour);
    Impl::forEachLine(font, size, begin, end, wrap, [&](const char* s, const char* e, int index) {
        const float y = top + static_cast<float>(index) * size;
        // Lines outside the rectangle are skipped before the costlier width measurement. Empty
        // lines draw nothing, but their index has already kept their row free.
        if (s == e || y > clip.w || y + size < clip.y) return;
        float x = rect.x;
        if (column != 0) {
            const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
            x += column == 1 ? (rect.width - width) * 0.5f : rect.width - width;
        }
        // The wrap width is 0 because the line is already broken; `clip` cuts off what sticks out
        // of the rectangle.
        drawList->AddText(font, size, ImVec2(x, y), colour, s, e, 0.0f, &clip);
    });
}

void DebugUi::pointerMoved(glm::vec2 position) {
    impl_->pointerAt = position;
}

void DebugUi::pointerButton(bool down) {
    // Only the change from up to down counts as a press; repeated down calls while held do not.
    if (down && !impl_->pointerHeld) impl_->pointerPressed = true;
    impl_->pointerHeld = down;
}

// The right and bottom edges are outside, so the empty rectangle of a frame without a tree
// contains no point.
bool DebugUi::overlayAt(glm::vec2 position) const {
    const glm::vec2 from = impl_->pressableFrom, to = impl_->pressableTo;
    return position.x >= from.x && position.y >= from.y && position.x < to.x && position.y < to.y;
}

void DebugUi::overlayWindow(std::string_view title, std::span<const DebugUiLine> lines, glm::vec2 position,
                            std::string_view treeTitle, std::span<const DebugUiTreeNode> tree) {
    assert(impl_->inFrame && "DebugUi::overlayWindow outside beginFrame/endFrame");
    ImGui::SetCurrentContext(impl_->context);
    float baked = 0.0f;
    ImFont* font = impl_->fontFor(
        impl_->drawableSize.y >= LARGE_SCREEN_HEIGHT ? OVERLAY_FONT_LARGE : OVERLAY_FONT_SMALL, baked);
    ImGui::PushFont(font);
    // ImGui wants a terminated title and names the window by it.
    std::array<char, 96> name{};
    const size_t length = std::min(title.size(), name.size() - 1);
    std::copy_n(title.data(), length, name.data());
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.7f);
    // Without a tree there is nothing to press.
    const ImGuiWindowFlags FLAGS = (tree.empty() ? ImGuiWindowFlags_NoInputs : ImGuiWindowFlags_NoMove) |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_NoCollapse;
    // A tree opened wide stops at the bottom of the screen.
    if (!tree.empty()) {
        // Leaves the same margin below as above: with a height of 1080 and the window at y = 20,
        // 1040 remain. A window placed far down still gets 100.
        const float room = static_cast<float>(impl_->drawableSize.y) - 2.0f * position.y;
        ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, std::max(room, 100.0f)));
    }
    if (ImGui::Begin(name.data(), nullptr, FLAGS)) {
        if (ImGui::BeginTable("lines", 2, ImGuiTableFlags_SizingFixedFit)) {
            const float indentStep = baked * 0.8f;
            for (const DebugUiLine& line : lines) {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                if (line.indent > 0) ImGui::Indent(indentStep * static_cast<float>(line.indent));
                ImGui::TextUnformatted(line.key.data(), line.key.data() + line.key.size());
                // Undone within the row, so that the indent does not add up over the following
                // lines.
                if (line.indent > 0) ImGui::Unindent(indentStep * static_cast<float>(line.indent));
                ImGui::TableSetColumnIndex(1);
                ImGui::TextUnformatted(line.value.data(), line.value.data() + line.value.size());
            }
            ImGui::EndTable();
        }
        if (!tree.empty()) drawTree(treeTitle, tree);
    }
    // Measured after the contents were submitted. There is one rectangle for the frame, so with
    // several tree windows the last one drawn is the one overlayAt knows.
    if (!tree.empty()) {
        const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        impl_->pressableFrom = {at.x, at.y};
        impl_->pressableTo = {at.x + size.x, at.y + size.y};
    }
    // Begin must be matched by End even when it returns false, unlike BeginTable, whose EndTable
    // belongs inside the if.
    ImGui::End();
    ImGui::PopFont();
}

// Draws into the framebuffer bound at the time of the call, on top of what it holds. Labels and
// windows appear only here, labels beneath.
void DebugUi::endFrame() {
    assert(impl_->inFrame && "DebugUi::endFrame without beginFrame");
    ImGui::SetCurrentContext(impl_->context);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    impl_->inFrame = false;
}

// Empty when the built-in font is in use.
const std::filesystem::path& DebugUi::fontFile() const {
    return impl_->fontFile;
}

}  // namespace Engine
