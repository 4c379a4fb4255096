/*
 * Checks the key that GroupFaces computes for a group of draw items: it must stay the same when
 * the group moves as a whole and differ after each change of look listed here. Face builds a card
 * of three pieces, and Key asks for its string given the picture's top-left corner and scale. The
 * tests only compare strings, so nothing is drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/GroupFaces.h"

namespace {

using engine::DrawItem;
using engine::Vec2;
using platform::GroupFaces;

constexpr float PixelsPerUnit = 40.0f;

// A card's face: a body, its art and its name, about the card's centre.
std::vector<DrawItem> Face(Vec2 center) {
    // The pieces are placed relative to the centre, so another centre moves the whole card. The
    // order of the result matters to the cases below: 0 is the body, 1 the art, 2 the name.
    DrawItem body;
    body.center = center;
    body.size = {1.5f, 2.1f};
    body.sprite = "rounded";
    body.color = {1.0f, 0.8f, 0.4f, 1.0f};
    DrawItem art = body;
    art.center = center + Vec2{0.0f, -0.12f};
    art.size = {1.3f, 1.3f};
    art.sprite = "art/cheese.png";
    art.color = {1.0f, 1.0f, 1.0f, 1.0f};
    DrawItem name;
    name.kind = DrawItem::Kind::Text;
    name.center = center + Vec2{0.0f, 0.84f};
    name.text = "奶酪";
    name.fontSize = 0.2f;
    name.bold = true;
    name.maxWidth = 1.4f;
    return {body, art, name};
}

std::string Key(const std::vector<DrawItem>& items, Vec2 topLeft, float pixelsPerUnit = PixelsPerUnit) {
    std::string key;
    GroupFaces::KeyOf(items, topLeft, pixelsPerUnit, key);
    return key;
}

TEST(GroupFacesKeyTest, TheSameLookAnywhereHasTheSameKey) {
    const std::string here = Key(Face({0.0f, 0.0f}), {-0.8f, 1.1f});
    // Centre and corner move by the same amount, so the offsets between them stay equal apart from
    // float rounding, which the key must not pick up.
    EXPECT_EQ(Key(Face({37.25f, -12.5f}), Vec2{37.25f - 0.8f, -12.5f + 1.1f}), here) << "moved across the table";
    // A millionth of a unit is 0.00004 pixels at this scale.
    EXPECT_EQ(Key(Face({1e-6f, -1e-6f}), {-0.8f, 1.1f}), here) << "moved by float noise";
}

TEST(GroupFacesKeyTest, EveryChangeOfLookChangesTheKey) {
    struct Case {
        const char* change;
        std::function<void(std::vector<DrawItem>&)> apply;
    };
    const Case cases[] = {
        {"the name", [](auto& items) { items[2].text = "生菜"; }},
        {"the body's colour", [](auto& items) { items[0].color.g = 0.5f; }},
        {"the colour's alpha", [](auto& items) { items[0].color.a = 0.5f; }},
        {"the art", [](auto& items) { items[1].sprite = "art/bread.png"; }},
        {"the size (a hovered card grows)", [](auto& items) { items[0].size.x *= 1.05f; }},
        {"a piece moved on the card", [](auto& items) { items[1].center.y += 0.1f; }},
        {"a turn", [](auto& items) { items[1].rotationDegrees = 15.0f; }},
        {"a flip", [](auto& items) { items[1].flipX = true; }},
        {"a radial fill", [](auto& items) { items[0].radialFill = true; }},
        {"the fill's amount", [](auto& items) { items[0].fillAmount = 0.5f; }},
        {"the font size", [](auto& items) { items[2].fontSize = 0.25f; }},
        {"the weight", [](auto& items) { items[2].bold = false; }},
        {"the alignment", [](auto& items) { items[2].alignment = engine::TextAlignment::Left; }},
        {"the wrap width", [](auto& items) { items[2].maxWidth = 1.0f; }},
        {"a text turned into a sprite", [](auto& items) { items[2].kind = DrawItem::Kind::Sprite; }},
        {"one piece fewer", [](auto& items) { items.pop_back(); }},
        {"the order of the pieces", [](auto& items) { std::swap(items[1], items[2]); }},
    };
    const std::string before = Key(Face({0.0f, 0.0f}), {-0.8f, 1.1f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new card for each case, so that a change is compared on its own and does not add to
        // the ones before.
        std::vector<DrawItem> items = Face({0.0f, 0.0f});
        c.apply(items);
        EXPECT_NE(Key(items, {-0.8f, 1.1f}), before);
    }
    // 44 pixels per unit instead of 40: the same card needs a picture of another size.
    EXPECT_NE(Key(Face({0.0f, 0.0f}), {-0.8f, 1.1f}, PixelsPerUnit * 1.1f), before) << "a zoom";
    // The corner moves by 0.1 units, 4 pixels, while the card stays, so every piece lies elsewhere
    // in the picture.
    EXPECT_NE(Key(Face({0.0f, 0.0f}), {-0.7f, 1.1f}), before) << "the picture's corner moved on the card";
}

}  // namespace
