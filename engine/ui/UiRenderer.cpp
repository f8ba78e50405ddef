#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/IconShapes.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiShaders.h"
#include "engine/ui/UiText.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

constexpr int INSTANCE_FLOATS = 24;
constexpr float KIND_SHAPE = 0.0f, KIND_ICON = 1.0f, KIND_TEXT = 2.0f;

struct Instance {
    float centreAxisX[4];
    float axisYUvMin[4];
    float uvMaxShape[4];
    float colour[4];
    float clip[4];
    float kind[4];
};
static_assert(sizeof(Instance) == INSTANCE_FLOATS * sizeof(float));

struct Batch {
    int first = 0;
    int count = 0;
    int page = -1;  // text page, or -1 when it draws no text
};

// Where a text's block goes in its rectangle (the element's frame).
glm::vec2 alignedMin(TextAlignment a, glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 block) {
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;  // row 0 is the top
    glm::vec2 p;
    p.x = column == 0 ? rectMin.x : column == 1 ? rectMin.x + (rectSize.x - block.x) * 0.5f : rectMin.x + rectSize.x - block.x;
    p.y = row == 0 ? rectMin.y + rectSize.y - block.y : row == 1 ? rectMin.y + (rectSize.y - block.y) * 0.5f : rectMin.y;
    return p;
}

}  // namespace

struct UiRenderer::Impl {
    GlProgram program;
    GLint uScreen = -1, uText = -1, uIcons = -1;
    GLuint vao = 0, cornerBuffer = 0, instanceBuffer = 0, iconTexture = 0;
    GLsizeiptr instanceCapacity = 0;
    std::unique_ptr<TextAtlas> atlas;
    UiDrawList list;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    Stats stats;

    ~Impl() {
        glDeleteVertexArrays(1, &vao);
        const GLuint buffers[] = {cornerBuffer, instanceBuffer};
        glDeleteBuffers(2, buffers);
        glDeleteTextures(1, &iconTexture);
    }

    bool build(std::string& error) {
        if (!program.build("ui", UiShaders::VERTEX, UiShaders::FRAGMENT, error)) return false;
        uScreen = program.uniform("uScreen");
        uText = program.uniform("uText");
        uIcons = program.uniform("uIcons");

        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &cornerBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint a = 1; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);

        std::vector<uint8_t> icons;
        IconShapes::bakeAtlas(icons);
        glGenTextures(1, &iconTexture);
        glBindTexture(GL_TEXTURE_2D, iconTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, IconShapes::atlasWidth(), IconShapes::atlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, icons.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);

        FontLibrary& fonts = FontLibrary::shared();
        if (!fonts.ready()) Log::warning("UI text: no fonts; texts are not drawn");
        atlas = std::make_unique<TextAtlas>(fonts);
        instances.reserve(256);
        batches.reserve(8);
        return true;
    }

    void addInstance(const UiDrawItem& item, glm::vec2 centre, glm::vec2 axisX, glm::vec2 axisY, glm::vec4 uv,
                     float kind, float extra, int page) {
        Instance in{};
        in.centreAxisX[0] = centre.x;
        in.centreAxisX[1] = centre.y;
        in.centreAxisX[2] = axisX.x;
        in.centreAxisX[3] = axisX.y;
        in.axisYUvMin[0] = axisY.x;
        in.axisYUvMin[1] = axisY.y;
        in.axisYUvMin[2] = uv.x;
        in.axisYUvMin[3] = uv.y;
        in.uvMaxShape[0] = uv.z;
        in.uvMaxShape[1] = uv.w;
        in.uvMaxShape[2] = item.cornerRadius;
        in.uvMaxShape[3] = item.outlineWidth;
        for (int i = 0; i < 4; ++i) in.colour[i] = item.colour[i];
        for (int i = 0; i < 4; ++i) in.clip[i] = item.clip[i];
        in.kind[0] = kind;
        in.kind[1] = extra;
        // A new batch when the text page changes.
        if (batches.empty() || (page >= 0 && batches.back().page >= 0 && batches.back().page != page))
            batches.push_back({static_cast<int>(instances.size()), 0, -1});
        if (page >= 0) batches.back().page = page;
        ++batches.back().count;
        instances.push_back(in);
    }

    void addText(const UiDrawItem& item) {
        const UiText& text = *item.text;
        const float scale = item.canvasScale;
        TextAtlas::Key key;
        key.text = text.text();
        key.language = text.effectiveLanguage();
        key.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
        key.wrap = text.wrap;
        key.wrapWidth = std::max(1, static_cast<int>(std::floor(item.rectSize.x * scale)));
        key.bestFit = text.bestFit;
        key.minPixelSize = std::max(1, static_cast<int>(std::lround(text.minFontSize * scale)));
        key.maxHeight = std::max(1, static_cast<int>(std::floor(item.rectSize.y * scale)));
        key.lineSpacing = text.lineSpacing;
        key.alignment = text.alignment;
        key.bold = text.bold;
        const TextAtlas::Entry* e = atlas->get(key);
        if (!e) return;

        // The bitmap, padding included, in the element's frame.
        const float pad = static_cast<float>(TextAtlas::PADDING) / scale;
        const glm::vec2 block = glm::vec2(e->width, e->height) / scale;
        const glm::vec2 low = alignedMin(text.alignment, item.rectMin, item.rectSize, block) - pad;
        const glm::vec2 size = block + 2.0f * pad;
        const glm::vec3 c = item.toScreen * glm::vec3(low + size * 0.5f, 1.0f);
        glm::vec2 centre(c.x, c.y);
        const glm::vec3 ax = item.toScreen * glm::vec3(size.x * 0.5f, 0.0f, 0.0f);
        const glm::vec3 ay = item.toScreen * glm::vec3(0.0f, size.y * 0.5f, 0.0f);
        const glm::vec2 axisX(ax.x, ax.y), axisY(ay.x, ay.y);
        // Unturned and at its own pixel size: land on whole pixels, for crisp glyphs.
        const bool upright = std::fabs(axisX.y) < 1e-3f && std::fabs(axisY.x) < 1e-3f;
        if (upright && std::fabs(2.0f * axisX.x - static_cast<float>(e->rect.z)) < 0.01f &&
            std::fabs(2.0f * axisY.y - static_cast<float>(e->rect.w)) < 0.01f) {
            const glm::vec2 corner = centre - axisX - axisY;
            centre += glm::round(corner) - corner;
        }
        const float page = static_cast<float>(TextAtlas::PAGE_SIZE);
        // Bottom left takes the bitmap's last row (rows are stored top first).
        const glm::vec4 uv(e->rect.x / page, (e->rect.y + e->rect.w) / page, (e->rect.x + e->rect.z) / page,
                           e->rect.y / page);
        addInstance(item, centre, axisX, axisY, uv, KIND_TEXT, 0.0f, e->page);
    }

    void draw(const UiDrawList& drawList, glm::ivec2 drawable) {
        stats.drawCalls = 0;
        stats.quads = 0;
        instances.clear();
        batches.clear();
        atlas->beginFrame();
        for (const UiDrawItem& item : drawList.items) {
            switch (item.kind) {
                case UiDrawItem::Kind::Shape:
                    addInstance(item, item.centre, item.axisX, item.axisY, glm::vec4(0.0f), KIND_SHAPE, 0.0f, -1);
                    break;
                case UiDrawItem::Kind::Icon: {
                    const glm::vec4 cell = IconShapes::cellUv(UiShapes::iconIndex(item.shape));
                    const float side = 2.0f * std::min(glm::length(item.axisX), glm::length(item.axisY));
                    const float distanceScale = 2.0f * IconShapes::RANGE * side / (2.0f * IconShapes::EXTENT);
                    addInstance(item, item.centre, item.axisX, item.axisY, glm::vec4(cell.x, cell.w, cell.z, cell.y),
                                KIND_ICON, distanceScale, -1);
                    break;
                }
                case UiDrawItem::Kind::Text: addText(item); break;
            }
        }
        stats.quads = static_cast<int>(instances.size());
        stats.atlasPages = atlas->pageCount();
        stats.textLayouts = atlas->layouts();
        if (instances.empty() || drawable.x <= 0 || drawable.y <= 0) return;

        const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        if (bytes > instanceCapacity) instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

        glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        program.use();
        glUniform2f(uScreen, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        glUniform1i(uText, 0);
        glUniform1i(uIcons, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, iconTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (const Batch& b : batches) {
            glBindTexture(GL_TEXTURE_2D, b.page >= 0 ? atlas->pageTexture(b.page) : iconTexture);
            const auto base = static_cast<uintptr_t>(b.first) * sizeof(Instance);
            for (GLuint a = 1; a <= 6; ++a)
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<const void*>(base + (a - 1) * 4 * sizeof(float)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, b.count);
            ++stats.drawCalls;
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }
};

std::unique_ptr<UiRenderer> UiRenderer::create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    if (!impl->build(why)) {
        Log::error("UI renderer: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(impl)));
}

UiRenderer::UiRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
UiRenderer::~UiRenderer() = default;

void UiRenderer::render(const Scene& scene, const Camera* camera, glm::ivec2 drawableSize) {
    impl_->list.build(scene, camera);
    impl_->draw(impl_->list, drawableSize);
}

void UiRenderer::renderAll(const Scene& scene, glm::ivec2 drawableSize) {
    impl_->list.build(scene, nullptr, true);
    impl_->draw(impl_->list, drawableSize);
}

void UiRenderer::render(const UiDrawList& list, glm::ivec2 drawableSize) { impl_->draw(list, drawableSize); }

const UiRenderer::Stats& UiRenderer::stats() const { return impl_->stats; }

}  // namespace Engine
