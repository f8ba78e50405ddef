/*
 * Draws a list of UI items with OpenGL, in few instanced calls and without changing what lies over
 * what. Items become pending quads, cut to their clip where they are upright; large flat quads
 * then lose what later opaque ones cover, and the remaining quads are grouped into batches that
 * share a program and a texture. The steps must run in that order, because the batches link quads
 * by their index in pending. Creation, drawing and destruction all make GL calls, so they need the
 * context to be current.
 */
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
#include <limits>
#include <vector>

namespace Engine {

namespace {

// The clipped programs test the clip rectangle per pixel; they are used only
// for turned items that cross it.
// Pictures are few: their program always tests the clip.
enum Program : int { SHAPES = 0, GLYPHS = 1, FLAT = 2, SHAPES_CLIPPED = 3, GLYPHS_CLIPPED = 4, PICTURES = 5 };
// Sizes the per-program arrays and bounds the loops over them, so it must stay one above the last
// Program value. A new program also needs its -1 in uScreen and uPage and its build call in
// Impl::build().
constexpr int PROGRAMS = 6;

bool isGlyphs(int program) {
    return program == GLYPHS || program == GLYPHS_CLIPPED;
}

bool readsTexture(int program) {
    return isGlyphs(program) || program == PICTURES;
}

// Rounded rectangles with at least this many pixels inside their rim are
// drawn as the rim (distance) and the inside (flat colour).
constexpr float SPLIT_INSIDE_PIXELS = 64.0f * 64.0f;

// One quad as the vertex shader reads it: seven groups of four floats, 112 bytes without padding.
// Group n, counted from 1, is vertex attribute n and starts at byte (n - 1) * 16, so the order of
// the members, INSTANCE_ATTRIBUTES and the shader must change together.
struct Instance {
    float centreAxisX[4];
    float axisYUvMin[4];
    float uvMaxShape[4];
    float colour[4];
    float clip[4];
    float kind[4];
    float piece[4];  // the part of the quad drawn: min and max corner, -1..1
};
constexpr GLuint INSTANCE_ATTRIBUTES = 7;

const glm::vec4 WHOLE(-1.0f, -1.0f, 1.0f, 1.0f);

// Rectangles that do not meet give a result whose min lies past its max, for example 20..10 from
// 0..10 and 20..30. Callers test for that or use area(), which gives 0.
glm::vec4 intersect(const glm::vec4& a, const glm::vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// A fully opaque flat rectangle at least this big hides what was drawn under
// it; flat rectangles at least this big leave out what a later one hides.
constexpr float OCCLUDER_PIXELS = 128.0f * 128.0f;
constexpr float CUT_PIXELS = 64.0f * 64.0f;

// Each side is held at 0 first; otherwise a rectangle inverted both ways, say -5 by -4, would
// count as 20 pixels.
float area(const glm::vec4& r) {
    return std::max(r.z - r.x, 0.0f) * std::max(r.w - r.y, 0.0f);
}

// `rects` less `hole`, as rectangles side by side (up to four per rectangle).
void subtract(std::vector<glm::vec4>& rects, const glm::vec4& hole, std::vector<glm::vec4>& out) {
    out.clear();
    for (const glm::vec4& r : rects) {
        if (hole.x >= r.z || hole.z <= r.x || hole.y >= r.w || hole.w <= r.y) {
            out.push_back(r);
            continue;
        }
        // Strips below and above the hole take the full width, and those beside it just the shared
        // height, so the parts never overlap. A square 0..100 less a hole 20..60 both ways leaves
        // 2000 + 4000 + 800 + 1600 = 8400 pixels, which is 10000 - 1600.
        const float y0 = std::max(r.y, hole.y), y1 = std::min(r.w, hole.w);
        if (r.y < hole.y) out.push_back({r.x, r.y, r.z, hole.y});
        if (hole.w < r.w) out.push_back({r.x, hole.w, r.z, r.w});
        if (r.x < hole.x) out.push_back({r.x, y0, hole.x, y1});
        if (hole.z < r.z) out.push_back({hole.z, y0, r.z, y1});
    }
    // The result ends up in rects; out is left with the old list and serves as scratch space for
    // the next call.
    rects.swap(out);
}

// Not turned: its axes lie along the screen's.
bool isUpright(glm::vec2 axisX, glm::vec2 axisY) {
    return std::fabs(axisX.y) < 1e-3f && std::fabs(axisY.x) < 1e-3f;
}

// The clip rectangle in the corner space of an upright quad.
glm::vec4 clipInCorners(glm::vec2 centre, float axisX, float axisY, const glm::vec4& clip) {
    // Corner space runs from -1 to 1 across the quad. With the centre at 100 and an axis of 50, a
    // clip of 75..200 becomes -0.5..2. A mirrored quad has a negative axis that swaps the two
    // ends, hence the min and max. Neither axis may be 0.
    const float x0 = (clip.x - centre.x) / axisX, x1 = (clip.z - centre.x) / axisX;
    const float y0 = (clip.y - centre.y) / axisY, y1 = (clip.w - centre.y) / axisY;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// An instance waiting for its batch, in drawing order.
struct Pending {
    Instance instance;
    int program = SHAPES;
    int page = -1;        // text page; -1: any page will do (icons)
    GLuint texture = 0;   // pictures
    glm::vec4 bounds{0};  // on the screen: min x, min y, max x, max y
};

// Quads drawn by one call. The page stays -1 until a quad with a text page joins. The bounds
// enclose all its quads and may span empty gaps, so they can rule an overlap out but not prove
// one.
struct Batch {
    int program = SHAPES;
    int page = -1;
    GLuint texture = 0;
    glm::vec4 bounds{0};
    int head = -1, tail = -1;  // pending indices, linked through `next`
    int first = 0, count = 0;  // in the instance buffer
};

// Rectangles that merely touch count as overlapping, which at worst costs a draw call and never
// the drawing order.
bool overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

// Where a text's block goes in its rectangle (the element's frame).
glm::vec2 alignedMin(TextAlignment a, glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 block) {
    // Value 5 is column 2, row 1: right aligned, at middle height. A block larger than the
    // rectangle is not cut here; a centred one sticks out equally on both sides.
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;  // row 0 is the top
    glm::vec2 p;
    p.x = column == 0   ? rectMin.x
          : column == 1 ? rectMin.x + (rectSize.x - block.x) * 0.5f
                        : rectMin.x + rectSize.x - block.x;
    p.y = row == 0   ? rectMin.y + rectSize.y - block.y
          : row == 1 ? rectMin.y + (rectSize.y - block.y) * 0.5f
                     : rectMin.y;
    return p;
}

}  // namespace

struct UiRenderer::Impl {
    GlProgram programs[PROGRAMS];
    GLint uScreen[PROGRAMS] = {-1, -1, -1, -1, -1, -1};
    GLint uPage[PROGRAMS] = {-1, -1, -1, -1, -1, -1};
    GLuint vao = 0, cornerBuffer = 0, instanceBuffer = 0;
    // In bytes; it only grows, so a frame that needs less reuses the size already reached.
    GLsizeiptr instanceCapacity = 0;
    std::unique_ptr<TextAtlas> atlas;
    UiDrawList list;
    std::vector<Pending> pending, kept;
    struct Occluder {
        int index;
        glm::vec4 hole;
    };
    std::vector<Occluder> occluders;
    std::vector<glm::vec4> rects, rectsScratch;
    // For each pending quad, the index of the next one in its batch, or -1 at the end.
    std::vector<int> next;
    std::vector<Batch> batches;
    std::vector<Instance> instances;
    Stats stats;

    ~Impl() {
        atlas.reset();
        // GL ignores the name 0 here, so an Impl whose build() stopped early can be destroyed too.
        glDeleteVertexArrays(1, &vao);
        const GLuint buffers[] = {cornerBuffer, instanceBuffer};
        glDeleteBuffers(2, buffers);
    }

    bool build(std::string& error) {
        using UiShaders::fragment;
        // The chain stops at the first program that fails. FLAT has no clipped twin because
        // addShape() uses it for upright shapes alone, and add() cuts those to the clip
        // beforehand.
        if (!programs[SHAPES].build("ui shapes", UiShaders::VERTEX,
                                    fragment(UiShaders::SHAPE_BODY, false).c_str(), error) ||
            !programs[GLYPHS].build("ui glyphs", UiShaders::VERTEX,
                                    fragment(UiShaders::GLYPH_BODY, false).c_str(), error) ||
            !programs[FLAT].build("ui flat", UiShaders::VERTEX, UiShaders::FLAT_FRAGMENT, error) ||
            !programs[SHAPES_CLIPPED].build("ui clipped shapes", UiShaders::VERTEX,
                                            fragment(UiShaders::SHAPE_BODY, true).c_str(), error) ||
            !programs[GLYPHS_CLIPPED].build("ui clipped glyphs", UiShaders::VERTEX,
                                            fragment(UiShaders::GLYPH_BODY, true).c_str(), error) ||
            !programs[PICTURES].build("ui pictures", UiShaders::VERTEX,
                                      fragment(UiShaders::PICTURE_BODY, true).c_str(), error))
            return false;
        for (int p = 0; p < PROGRAMS; ++p) {
            uScreen[p] = programs[p].uniform("uScreen");
            if (readsTexture(p)) uPage[p] = programs[p].uniform("uPage");
        }

        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        // The corners of the -1..1 square in triangle strip order, the same space that
        // Instance::piece is given in.
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &cornerBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // The divisor makes these attributes advance once per quad instead of once per corner.
        // Their pointers are set in draw(), since they differ from batch to batch.
        for (GLuint a = 1; a <= INSTANCE_ATTRIBUTES; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);

        std::vector<uint8_t> icons;
        IconShapes::bakeAtlas(icons);
        FontLibrary& fonts = FontLibrary::shared();
        // Missing fonts are no failure: shapes, icons and pictures can still be drawn.
        if (!fonts.ready()) Log::warning("UI text: no fonts; texts are not drawn");
        atlas = std::make_unique<TextAtlas>(fonts, std::move(icons), IconShapes::atlasWidth(),
                                            IconShapes::atlasHeight());
        if (atlas->anyPage() < 0) {
            error = "no texture page for the icons";
            return false;
        }
        pending.reserve(256);
        kept.reserve(256);
        next.reserve(256);
        batches.reserve(32);
        instances.reserve(256);
        return true;
    }

    // Upright quads are cut to the clip here; turned ones that cross it test
    // it per pixel.
    void add(const UiDrawItem& item, glm::vec2 centre, glm::vec2 axisX, glm::vec2 axisY, glm::vec4 uv,
             int program, float kind, float extra, int page, glm::vec4 piece = WHOLE, GLuint texture = 0) {
        const bool upright = isUpright(axisX, axisY);
        // A quad without width or height is dropped before clipInCorners() would divide by it. The
        // cut shrinks piece alone: axes and uv go on describing the whole quad, so rounded corners
        // and texture coordinates do not shift.
        if (upright) {
            if (axisX.x == 0.0f || axisY.y == 0.0f) return;
            piece = intersect(piece, clipInCorners(centre, axisX.x, axisY.y, item.clip));
            if (piece.x >= piece.z || piece.y >= piece.w) return;
        }
        // The box around the part that is drawn; for a turned quad it is larger than the quad
        // itself.
        glm::vec2 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
        for (const glm::vec2 c : {glm::vec2(piece.x, piece.y), glm::vec2(piece.z, piece.y),
                                  glm::vec2(piece.x, piece.w), glm::vec2(piece.z, piece.w)}) {
            const glm::vec2 at = centre + axisX * c.x + axisY * c.y;
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        const glm::vec4 bounds(low, high);
        // A turned quad fully inside its clip keeps the cheaper program. FLAT does not get here
        // turned, so the choice is between glyphs and shapes.
        if (!upright && program != PICTURES &&
            (bounds.x < item.clip.x || bounds.y < item.clip.y || bounds.z > item.clip.z ||
             bounds.w > item.clip.w))
            program = program == GLYPHS ? GLYPHS_CLIPPED : SHAPES_CLIPPED;
        Pending p;
        Instance& in = p.instance;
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
        in.kind[2] = in.kind[3] = 0.0f;
        for (int i = 0; i < 4; ++i) in.piece[i] = piece[i];
        p.program = program;
        p.page = page;
        p.texture = texture;
        // Limited to the clip, so that batching and hiding consider just what can be seen.
        p.bounds = intersect(bounds, item.clip);
        pending.push_back(p);
    }

    void addShape(const UiDrawItem& item) {
        const bool upright = isUpright(item.axisX, item.axisY);
        // Unturned rectangles need no edge of their own: the quad is the edge.
        if (upright && item.cornerRadius <= 0.0f && item.outlineWidth <= 0.0f) {
            add(item, item.centre, item.axisX, item.axisY, glm::vec4(0.0f), FLAT, 0.0f, 0.0f, -1);
            return;
        }
        // A big upright shape: only its rim needs the distance. Inside a rim
        // this wide the distance is at least a pixel inside the edge (fully
        // covered), or a pixel past an outline's inner edge (empty).
        const float rim =
            std::max(item.cornerRadius, item.outlineWidth > 0.0f ? item.outlineWidth + 1.0f : 1.0f);
        const float halfX = std::fabs(item.axisX.x), halfY = std::fabs(item.axisY.y);
        // The axes are half sides, so the factor 4 gives the full area inside the rim. The first
        // two tests also keep ix and iy above 0.
        if (!upright || halfX <= rim || halfY <= rim ||
            (halfX - rim) * (halfY - rim) * 4.0f < SPLIT_INSIDE_PIXELS) {
            add(item, item.centre, item.axisX, item.axisY, glm::vec4(0.0f), SHAPES, 0.0f, 0.0f, -1);
            return;
        }
        // Half sides of 100 and 80 with a corner radius of 20 and no outline give a rim of 20 and
        // an inside of 80 * 60 * 4 = 19200 pixels, enough to split. ix is then 0.8 and iy 0.75.
        const float ix = 1.0f - rim / halfX, iy = 1.0f - rim / halfY;
        // An outlined shape is empty inside, so it gets no quad there.
        if (item.outlineWidth <= 0.0f)
            add(item, item.centre, item.axisX, item.axisY, glm::vec4(0.0f), FLAT, 0.0f, 0.0f, -1,
                {-ix, -iy, ix, iy});
        // Bottom and top strips over the full width, then left and right between them. They meet
        // without overlapping, as a translucent colour would show twice where two pieces covered
        // the same pixel.
        const glm::vec4 rims[] = {
            {-1.0f, -1.0f, 1.0f, -iy}, {-1.0f, iy, 1.0f, 1.0f}, {-1.0f, -iy, -ix, iy}, {ix, -iy, 1.0f, iy}};
        for (const glm::vec4& piece : rims)
            add(item, item.centre, item.axisX, item.axisY, glm::vec4(0.0f), SHAPES, 0.0f, 0.0f, -1, piece);
    }

    void addText(const UiDrawItem& item) {
        const UiText& text = *item.text;
        const float scale = item.canvasScale;
        // The key holds what the text's bitmap depends on, with sizes in whole screen pixels: a
        // font size of 24 at a canvas scale of 1.3 is 31.2 and asks for 31. The wrap width and
        // height are rounded down so the text stays within its rectangle, and at least 1 is asked
        // for. A new UiText setting that changes the bitmap must be added here, or texts that
        // differ in it would share an entry.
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
        // Bitmap sizes are in pixels, and dividing by the scale brings them into canvas units,
        // which toScreen turns back. The block is aligned without its padding, which then extends
        // past it on every side.
        const glm::vec2 block = glm::vec2(e->width, e->height) / scale;
        const glm::vec2 low = alignedMin(text.alignment, item.rectMin, item.rectSize, block) - pad;
        const glm::vec2 size = block + 2.0f * pad;
        // The third component of 1 applies the matrix's translation to a point; the 0 used for the
        // axes leaves it out.
        const glm::vec3 c = item.toScreen * glm::vec3(low + size * 0.5f, 1.0f);
        glm::vec2 centre(c.x, c.y);
        const glm::vec3 ax = item.toScreen * glm::vec3(size.x * 0.5f, 0.0f, 0.0f);
        const glm::vec3 ay = item.toScreen * glm::vec3(0.0f, size.y * 0.5f, 0.0f);
        const glm::vec2 axisX(ax.x, ax.y), axisY(ay.x, ay.y);
        // Unturned and at its own pixel size: land on whole pixels, for crisp glyphs.
        const bool upright = isUpright(axisX, axisY);
        if (upright && std::fabs(2.0f * axisX.x - static_cast<float>(e->rect.z)) < 0.01f &&
            std::fabs(2.0f * axisY.y - static_cast<float>(e->rect.w)) < 0.01f) {
            // The bottom left corner is rounded and the whole quad moves with it: a corner at x =
            // 10.4 shifts the centre by -0.4. The size does not change.
            const glm::vec2 corner = centre - axisX - axisY;
            centre += glm::round(corner) - corner;
        }
        // In full pages until batched (see rowScale): the page may grow before then.
        const float page = static_cast<float>(TextAtlas::PAGE_SIZE);
        // Bottom left takes the bitmap's last row (rows are stored top first).
        const glm::vec4 uv(e->rect.x / page, (e->rect.y + e->rect.w) / page, (e->rect.x + e->rect.z) / page,
                           e->rect.y / page);
        add(item, centre, axisX, axisY, uv, GLYPHS, 0.0f, 0.0f, e->page);
    }

    void addIcon(const UiDrawItem& item) {
        // The icon cells sit in the top left corner of every page.
        const glm::vec4 cell = IconShapes::cellUv(UiShapes::iconIndex(item.shape));
        const glm::vec2 toPage = glm::vec2(IconShapes::atlasWidth(), IconShapes::atlasHeight()) /
                                 static_cast<float>(TextAtlas::PAGE_SIZE);
        // The cell's larger v goes to the bottom of the quad, as for text, because rows are stored
        // top first.
        const glm::vec4 uv(cell.x * toPage.x, cell.w * toPage.y, cell.z * toPage.x, cell.y * toPage.y);
        // The axes are half sides, so this is the shorter full side in pixels. The factor below
        // grows in step with it: an icon twice as large gets twice the value.
        const float side = 2.0f * std::min(glm::length(item.axisX), glm::length(item.axisY));
        const float distanceScale = 2.0f * IconShapes::RANGE * side / (2.0f * IconShapes::EXTENT);
        // Page -1 lets the icon join a batch of any text page, as all of them carry the icon
        // cells.
        add(item, item.centre, item.axisX, item.axisY, uv, GLYPHS, 1.0f, distanceScale, -1);
    }

    void addPicture(const UiDrawItem& item) {
        add(item, item.centre, item.axisX, item.axisY, item.uv, PICTURES, item.silhouette ? 1.0f : 0.0f, 0.0f,
            -1, WHOLE, item.texture);
    }

    bool overlapsAny(const Batch& b, const glm::vec4& bounds) const {
        // The batch's enclosing box settles most cases cheaply; the list is walked when that box
        // is hit, since the spot may be a gap between quads.
        if (!overlaps(b.bounds, bounds)) return false;
        for (int i = b.head; i >= 0; i = next[static_cast<size_t>(i)])
            if (overlaps(pending[static_cast<size_t>(i)].bounds, bounds)) return true;
        return false;
    }

    // Glyph texture rows are counted in full pages until batched; the page
    // drawn from may be lower than that.
    float rowScale(const Batch& b) const {
        // Other programs take 1, which leaves their coordinates as they are. A page with a quarter
        // of the full height gives 4, so a row coordinate of 0.1 becomes 0.4. The height must be
        // final, so this is asked after all texts are in the atlas.
        if (!isGlyphs(b.program)) return 1.0f;
        const int page = b.page >= 0 ? b.page : 0;  // as bound when drawn
        return static_cast<float>(TextAtlas::PAGE_SIZE) / static_cast<float>(atlas->pageHeight(page));
    }

    // What a later opaque flat rectangle covers is not drawn: a modal's dim
    // under its card, the screen under the shop's backdrop. The hole is a
    // pixel inside the occluder, so that no pixel row between them is missed.
    void cutHidden() {
        occluders.clear();
        for (int i = 0; i < static_cast<int>(pending.size()); ++i) {
            const Pending& p = pending[static_cast<size_t>(i)];
            // The flat inside of a split rounded shape counts too, since addShape() adds it as a
            // FLAT quad of its own. The bounds are already cut to the clip, so an occluder hides
            // no more than it paints.
            if (p.program == FLAT && p.instance.colour[3] >= 1.0f && area(p.bounds) >= OCCLUDER_PIXELS)
                occluders.push_back({i, {p.bounds.x + 1, p.bounds.y + 1, p.bounds.z - 1, p.bounds.w - 1}});
        }
        if (occluders.empty()) return;
        kept.clear();
        for (int i = 0; i < static_cast<int>(pending.size()); ++i) {
            const Pending& p = pending[static_cast<size_t>(i)];
            // Other programs' quads are kept whole, and the occluder is simply painted over them.
            if (p.program != FLAT || area(p.bounds) < CUT_PIXELS) {
                kept.push_back(p);
                continue;
            }
            // Starts from the visible rectangle and takes away each occluder that comes later in
            // the drawing order; earlier ones lie underneath and hide nothing here. If nothing is
            // left, the loop below adds no part and the quad disappears.
            rects.assign(1, p.bounds);
            for (const Occluder& o : occluders)
                if (o.index > i) subtract(rects, o.hole, rectsScratch);
            if (rects.size() == 1 && rects[0] == p.bounds) {
                kept.push_back(p);
                continue;
            }
            const glm::vec2 centre(p.instance.centreAxisX[0], p.instance.centreAxisX[1]);
            const glm::vec4 whole(p.instance.piece[0], p.instance.piece[1], p.instance.piece[2],
                                  p.instance.piece[3]);
            for (const glm::vec4& r : rects) {
                // The remaining rectangles are in screen pixels, and the piece has to be in corner
                // space. FLAT quads are upright and passed the zero test in add(), so the division
                // is valid.
                const glm::vec4 piece = intersect(
                    whole, clipInCorners(centre, p.instance.centreAxisX[2], p.instance.axisYUvMin[1], r));
                if (piece.x >= piece.z || piece.y >= piece.w) continue;
                Pending part = p;
                for (int k = 0; k < 4; ++k) part.instance.piece[k] = piece[k];
                part.bounds = r;
                kept.push_back(part);
            }
        }
        // Parts were added in the order of their quads, so the drawing order survives. The old
        // list becomes the storage for the next frame.
        pending.swap(kept);
    }

    // Groups the instances into as few draws as keep the picture: an item
    // joins an earlier batch of its kind when nothing drawn since overlaps it.
    void batch() {
        batches.clear();
        next.assign(pending.size(), -1);
        for (int i = 0; i < static_cast<int>(pending.size()); ++i) {
            const Pending& p = pending[static_cast<size_t>(i)];
            int target = -1;
            // From the newest batch back. A quad that joins a batch is drawn before all later
            // batches, so it may pass one only when it overlaps nothing in it. Take a panel, a
            // text on it and a second panel elsewhere: the second panel passes the text and joins
            // the first, giving two draws instead of three. If it overlapped the text, the search
            // would stop and a new batch would start.
            for (int b = static_cast<int>(batches.size()) - 1; b >= 0; --b) {
                const Batch& candidate = batches[static_cast<size_t>(b)];
                // A glyph batch draws from one page, so two different pages never mix; a page of
                // -1 on either side fits any.
                const bool fits =
                    candidate.program == p.program && candidate.texture == p.texture &&
                    (!isGlyphs(p.program) || candidate.page < 0 || p.page < 0 || candidate.page == p.page);
                if (fits) {
                    target = b;
                    break;
                }
                if (overlapsAny(candidate, p.bounds)) break;
            }
            if (target < 0) {
                Batch fresh;
                fresh.program = p.program;
                fresh.texture = p.texture;
                fresh.bounds = p.bounds;
                batches.push_back(fresh);
                target = static_cast<int>(batches.size()) - 1;
            }
            Batch& b = batches[static_cast<size_t>(target)];
            // Appended at the end, so quads within a batch keep their drawing order.
            if (b.tail >= 0)
                next[static_cast<size_t>(b.tail)] = i;
            else
                b.head = i;
            b.tail = i;
            if (p.page >= 0) b.page = p.page;
            b.bounds = {std::min(b.bounds.x, p.bounds.x), std::min(b.bounds.y, p.bounds.y),
                        std::max(b.bounds.z, p.bounds.z), std::max(b.bounds.w, p.bounds.w)};
        }
        instances.clear();
        for (Batch& b : batches) {
            b.first = static_cast<int>(instances.size());
            // A batch may get its page from a quad that joined late, so the scale is taken after
            // the grouping is complete.
            const float rows = rowScale(b);
            for (int i = b.head; i >= 0; i = next[static_cast<size_t>(i)]) {
                Instance in = pending[static_cast<size_t>(i)].instance;
                // Scales the two v coordinates in the copy; pending keeps the full page values.
                in.axisYUvMin[3] *= rows;
                in.uvMaxShape[1] *= rows;
                instances.push_back(in);
            }
            b.count = static_cast<int>(instances.size()) - b.first;
        }
    }

    void draw(const UiDrawList& drawList, glm::ivec2 drawable) {
        stats.drawCalls = 0;
        pending.clear();
        atlas->beginFrame();
        for (const UiDrawItem& item : drawList.items) {
            switch (item.kind) {
                case UiDrawItem::Kind::Shape:
                    addShape(item);
                    break;
                case UiDrawItem::Kind::Icon:
                    addIcon(item);
                    break;
                case UiDrawItem::Kind::Text:
                    addText(item);
                    break;
                case UiDrawItem::Kind::Picture:
                    addPicture(item);
                    break;
            }
        }
        cutHidden();
        batch();
        // Counts the quads after cutting, so one item may account for several or none.
        stats.quads = static_cast<int>(instances.size());
        stats.atlasPages = atlas->pageCount();
        stats.atlasRows = 0;
        for (int page = 0; page < stats.atlasPages; ++page) stats.atlasRows += atlas->pageHeight(page);
        stats.textLayouts = atlas->layouts();
        // Leaves after the stats are filled in and before the state changes below; drawCalls is
        // then 0.
        if (instances.empty() || drawable.x <= 0 || drawable.y <= 0) return;

        const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Grows to at least double, so a slowly growing UI does not resize the buffer every frame.
        if (bytes > instanceCapacity) instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan last frame's
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

        glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_BLEND);
        // Colours blend by their alpha, while the target's own alpha accumulates coverage: 0.5
        // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const float screenW = static_cast<float>(Screen::width()),
                    screenH = static_cast<float>(Screen::height());
        // Uniform values belong to a program, so each has to be in use while its own are set. The
        // 0 is the texture unit made active below.
        for (int p = 0; p < PROGRAMS; ++p) {
            programs[p].use();
            glUniform2f(uScreen[p], screenW, screenH);
            if (readsTexture(p)) glUniform1i(uPage[p], 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        int current = -1;
        for (const Batch& b : batches) {
            if (b.program != current) {
                programs[b.program].use();
                current = b.program;
            }
            if (b.program == PICTURES)
                glBindTexture(GL_TEXTURE_2D, b.texture);
            else if (isGlyphs(b.program))
                glBindTexture(GL_TEXTURE_2D, atlas->pageTexture(b.page >= 0 ? b.page : 0));
            // The attribute pointers are moved to the batch's first quad, so the draw can count
            // its instances from 0. With first = 10 the base is byte 1120, and attribute 3 starts
            // at 1152.
            const auto base = static_cast<uintptr_t>(b.first) * sizeof(Instance);
            for (GLuint a = 1; a <= INSTANCE_ATTRIBUTES; ++a)
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<const void*>(base + (a - 1) * 4 * sizeof(float)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, b.count);
            ++stats.drawCalls;
        }
        // Blending goes off and depth testing and writing come back on. Culling, the scissor test
        // and polygon offset stay disabled, so a pass that needs them must enable them itself.
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }
};

std::unique_ptr<UiRenderer> UiRenderer::create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    // On failure the message is logged and also copied out when the caller asked for it; impl's
    // destructor then releases what had been created.
    if (!impl->build(why)) {
        Log::error("UI renderer: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(impl)));
}

UiRenderer::UiRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::render(const Scene& scene, const Camera* camera, glm::ivec2 drawableSize) {
    impl_->list.build(scene, camera);
    impl_->draw(impl_->list, drawableSize);
}

void UiRenderer::renderAll(const Scene& scene, glm::ivec2 drawableSize) {
    impl_->list.build(scene, nullptr, true);
    impl_->draw(impl_->list, drawableSize);
}

// Draws a list the caller built and leaves the renderer's own list alone.
void UiRenderer::render(const UiDrawList& list, glm::ivec2 drawableSize) {
    impl_->draw(list, drawableSize);
}

const UiRenderer::Stats& UiRenderer::stats() const {
    // Refers to the live numbers, which the next draw overwrites; copy them to compare frames.
    return impl_->stats;
}

}  // namespace Engine
