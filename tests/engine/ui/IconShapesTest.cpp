/*
 * Checks the icon shapes twice: as distance functions sampled at chosen points, and as the atlas
 * baked from them. A distance below zero means ink and one above zero means empty space. Shape
 * coordinates span -1 to 1 with y pointing up, whereas atlas rows count from the top, so the
 * second test also checks the flip between the two.
 */
#include "engine/ui/IconShapes.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Each icon is a shape of its own: ink where its picture has ink, none in
// the corners, none where it is hollow.
TEST(IconShapes, IconsHaveInkWhereTheirPicturesHaveIt) {
    struct Case {
        UiShape icon;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    // Outside points are picked where a plain filled shape would wrongly have ink. The gear, for
    // example, has ink at (0.5, 0) but must be empty at its centre.
    const Case cases[] = {
        {UiShape::Check, {-0.2f, -0.44f}, {0.4f, -0.5f}},
        {UiShape::Lock, {-0.4f, -0.6f}, {0.0f, 0.3f}},  // inside the shackle is empty
        {UiShape::Coin, {0.0f, 0.0f}, {0.0f, 0.7f}},    // the groove
        {UiShape::Gear, {0.5f, 0.0f}, {0.0f, 0.0f}},    // the hole
        {UiShape::Star, {0.0f, 0.0f}, {0.0f, -0.75f}},  // between the two lower points
        {UiShape::Play, {0.0f, 0.0f}, {0.6f, 0.5f}},
        {UiShape::Close, {0.0f, 0.0f}, {0.0f, 0.6f}},
        {UiShape::Heart, {0.0f, 0.0f}, {0.0f, 0.75f}},
        {UiShape::Video, {-0.3f, 0.0f}, {0.6f, 0.6f}},
        {UiShape::Camera, {-0.7f, -0.5f}, {0.0f, -0.42f}},  // between body and lens
        {UiShape::Person, {0.0f, 0.45f}, {0.0f, 0.0f}},
        {UiShape::Plus, {0.0f, 0.5f}, {0.5f, 0.5f}},
        {UiShape::Gem, {0.0f, 0.0f}, {0.7f, -0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_LT(IconShapes::distance(c.icon, c.inside), 0.0f) << UiShapes::name(c.icon);
        EXPECT_GT(IconShapes::distance(c.icon, c.outside), 0.0f) << UiShapes::name(c.icon);
    }
    // Icons occupy consecutive enum values from FIRST_ICON, so this loop also reaches an icon that
    // has no row in the table above.
    for (int i = 0; i < UiShapes::ICON_COUNT; ++i) {
        const auto icon = static_cast<UiShape>(UiShapes::FIRST_ICON + i);
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1)})
            EXPECT_GT(IconShapes::distance(icon, corner), 0.0f)
                << UiShapes::name(icon) << " reaches a corner";
    }
}

TEST(IconShapes, TheAtlasStoresEachIconInItsCell) {
    std::vector<uint8_t> atlas;
    IconShapes::bakeAtlas(atlas);
    const int w = IconShapes::atlasWidth();
    // One byte per texel, stored row by row across the full atlas width.
    ASSERT_EQ(atlas.size(), static_cast<size_t>(w * IconShapes::atlasHeight()));
    for (int i = 0; i < UiShapes::ICON_COUNT; ++i) {
        const glm::vec4 uv = IconShapes::cellUv(i);
        // The first two uv components are the cell's top left corner as fractions of the atlas;
        // multiplying by its size gives texels.
        const int x0 = static_cast<int>(uv.x * w), y0 = static_cast<int>(uv.y * IconShapes::atlasHeight());
        // Counts texels above the middle value of 127. The limits of a twentieth and three
        // quarters of the cell catch a blank cell and a filled one.
        int inked = 0;
        for (int y = 0; y < IconShapes::CELL; ++y)
            for (int x = 0; x < IconShapes::CELL; ++x)
                inked += atlas[static_cast<size_t>((y0 + y) * w + x0 + x)] > 127;
        EXPECT_GT(inked, IconShapes::CELL * IconShapes::CELL / 20) << "icon " << i;
        EXPECT_LT(inked, IconShapes::CELL * IconShapes::CELL * 3 / 4) << "icon " << i;
        EXPECT_LT(atlas[static_cast<size_t>(y0 * w + x0)], 10) << "the cell's corner is far outside";
    }
    // Row 0 is the top of an icon.
    const glm::vec4 star = IconShapes::cellUv(UiShapes::iconIndex(UiShape::Star));
    // Follows the middle column of the star's cell. Near the top it meets the single upper point;
    // the same distance from the bottom it falls in the gap between the two lower points. An
    // upside-down cell would swap the results.
    const int sx = static_cast<int>(star.x * w) + IconShapes::CELL / 2,
              sy = static_cast<int>(star.y * IconShapes::atlasHeight());
    EXPECT_GT(atlas[static_cast<size_t>((sy + 14) * w + sx)], 127) << "the star points up";
    EXPECT_LT(atlas[static_cast<size_t>((sy + IconShapes::CELL - 14) * w + sx)], 127);
}

}  // namespace
