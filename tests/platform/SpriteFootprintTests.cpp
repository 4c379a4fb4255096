/*
 * Checks the two rectangles computed for a sprite: the reach, which is its quad grown by a pixel
 * on each side, and the cover, the smaller part it fills with opaque colour. In the cases here a
 * cover is left only for opaque plain or rounded rectangles turned by quarter or half turns, and
 * an area of zero means no cover. Nothing is drawn: each test fills in a DrawItem and calls a
 * static function.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SpriteDrawer.h"

namespace {

using engine::DrawItem;
using engine::Rect;
using platform::SpriteDrawer;

// The calls use this value and the expected rectangles use Pixel, so the two must stay each
// other's reciprocal.
constexpr float PixelsPerUnit = 10.0f;  // a pixel is 0.1 units
constexpr float Pixel = 0.1f;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// A 4 by 2 sprite centred on (1, 1): it reaches its quad and a pixel more on each side.
TEST(SpriteFootprintTest, OnlyFullColourPlainAndRoundedUprightPicturesCover) {
    struct Case {
        const char* rule;
        std::string sprite;
        float alpha;
        float degrees;
        bool radialFill;
        float inset;  // how far the cover lies inside the quad; negative: covers nothing
    };
    // A rounded corner of radius 0.12 times the shorter side (2) holds the square inset by r (1 - 1/sqrt 2).
    const float roundedInset = 0.12f * 2.0f * (1.0f - 0.70711f) + 1.5f * Pixel;
    // With r = 0.12 * 2 = 0.24 the corner takes about 0.07, and the edge takes 1.5 * 0.1 = 0.15,
    // so the rounded cover starts about 0.22 inside the quad.
    const Case cases[] = {
        {"a plain rectangle covers all but its antialiased edge", "", 1.0f, 0.0f, false, 1.5f * Pixel},
        {"a rounded rectangle covers less its corners", "rounded", 1.0f, 0.0f, false, roundedInset},
        {"a half turn covers the same", "rounded", 1.0f, 180.0f, false, roundedInset},
        {"a see-through colour covers nothing", "", 0.99f, 0.0f, false, -1.0f},
        {"a circle covers nothing", "circle", 1.0f, 0.0f, false, -1.0f},
        {"a picture file may hold see-through pixels", "art/cheese.png", 1.0f, 0.0f, false, -1.0f},
        {"a slant covers nothing", "", 1.0f, 30.0f, false, -1.0f},
        {"a radial fill covers nothing", "", 1.0f, 0.0f, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        DrawItem item;
        item.center = {1.0f, 1.0f};
        item.size = {4.0f, 2.0f};
        item.sprite = c.sprite;
        item.color = {1.0f, 1.0f, 1.0f, c.alpha};
        item.rotationDegrees = c.degrees;
        item.radialFill = c.radialFill;
        engine::Footprint footprint = SpriteDrawer::FootprintOf(item, PixelsPerUnit);
        // The expected reach is that of the unturned quad, from (-1, 0) and 4 by 2, so it fits
        // only these two angles; the slanted case has its cover checked but not its reach.
        if (c.degrees == 0.0f || c.degrees == 180.0f) {
            ExpectRect(footprint.reach, {-1.0f - Pixel, 0.0f - Pixel, 4.0f + 2 * Pixel, 2.0f + 2 * Pixel});
        }
        if (c.inset < 0.0f) {
            EXPECT_EQ(footprint.cover.width * footprint.cover.height, 0.0f);
        } else {
            ExpectRect(footprint.cover, {-1.0f + c.inset, c.inset, 4.0f - 2 * c.inset, 2.0f - 2 * c.inset});
        }
    }
}

TEST(SpriteFootprintTest, AQuarterTurnCoversTheTurnedQuad) {
    // The centre keeps its default and the expected rectangles lie around the origin. The turn
    // swaps the sides, so 4 by 2 becomes 2 by 4 from (-1, -2), and the cover is 1.7 by 3.7.
    DrawItem item;
    item.size = {4.0f, 2.0f};
    item.rotationDegrees = 90.0f;
    engine::Footprint footprint = SpriteDrawer::FootprintOf(item, PixelsPerUnit);
    ExpectRect(footprint.reach, {-1.0f - Pixel, -2.0f - Pixel, 2.0f + 2 * Pixel, 4.0f + 2 * Pixel});
    const float inset = 1.5f * Pixel;
    ExpectRect(footprint.cover, {-1.0f + inset, -2.0f + inset, 2.0f - 2 * inset, 4.0f - 2 * inset});
}

TEST(SpriteFootprintTest, ASpriteTooSmallForItsEdgeCoversNothing) {
    DrawItem item;
    item.size = {0.25f, 4.0f};  // 2.5 pixels wide: nothing is left inside a pixel and a half on each side
    engine::Footprint footprint = SpriteDrawer::FootprintOf(item, PixelsPerUnit);
    // The width left would be 0.25 - 0.3 = -0.05, so the cover has to be made empty instead of
    // keeping a negative side.
    EXPECT_EQ(footprint.cover.width * footprint.cover.height, 0.0f);
    EXPECT_GT(footprint.reach.width, 0.25f);
}

}  // namespace
