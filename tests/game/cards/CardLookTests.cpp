/*
 * Checks how the cards of the loaded game scene look: that each shows its kind's picture above its
 * body, and that body colours stay apart for colour-blind players. For the second check a colour
 * is turned into linear light, passed through a vision matrix and converted to L*a*b*, where the
 * distance between two colours tells how different they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardDraggable.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;

// The sprite renderer of the card's picture part ("Visual/Body", "Visual/Art").
engine::SpriteRenderer* Part(const CardDraggable& card, const std::string& name) {
    for (engine::SpriteRenderer* renderer :
         card.Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The parent's name is checked too, so a renderer of the same name elsewhere under the
        // card is not taken. A renderer without a parent is skipped.
        if (renderer->Owner().Name() == name && renderer->GetTransform().Parent() &&
            renderer->GetTransform().Parent()->Owner().Name() == "Visual") {
            return renderer;
        }
    }
    return nullptr;
}

using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

// How a colour looks to a viewer with full protanopia, deuteranopia or tritanopia (Machado, Oliveira
// and Fernandes 2009, severity 1), applied to linear RGB; the identity is normal vision.
const std::map<std::string, Matrix> Visions = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve, because the vision matrices work on linear light: 0.5 becomes about
// 0.214. Near black the curve is a straight line.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* (D65) of an sRGB colour as the given vision sees it.
Lab Seen(const engine::Color& color, const Matrix& vision) {
    const std::array<double, 3> rgb{Linear(color.r), Linear(color.g), Linear(color.b)};
    std::array<double, 3> seen{};
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) {
            seen[row] += vision[row][k] * rgb[k];
        }
        // The matrices can leave the displayable range: pure red under tritanopia gives about 1.26
        // red and -0.08 green, which become 1 and 0.
        seen[row] = std::clamp(seen[row], 0.0, 1.0);
    }
    // Dividing x and z by those of the D65 white brings white to about 1 on all three axes, so it
    // ends near L = 100 with a and b near 0.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // The cube root is too steep near zero, so a line replaces it there. Both give about 0.207 at
    // 0.008856, and t = 0 gives 16/116, which makes black exactly L = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Difference(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

using CardLookTest = testing_support::GameSceneFixture;

TEST_F(CardLookTest, EveryKindHasAnSvgPictureThatItsCardsShowAboveTheNameStrip) {
    const std::filesystem::path content = QUILLMOOR_CONTENT_DIR;
    for (const game::CardDefinition* kind : assets.All<game::CardDefinition>()) {
        EXPECT_EQ(kind->Art(), "art/" + kind->Id() + ".svg") << kind->Id();
        std::ifstream file(content / kind->Art());
        // The buffer starts as zero bytes, so a file that cannot be opened or is shorter than four
        // bytes fails the comparison. So does one with anything before the tag, such as an XML
        // declaration.
        std::string start(4, '\0');
        file.read(start.data(), 4);
        EXPECT_EQ(start, "<svg") << kind->Art() << " is an SVG file of the content";
    }
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(CardDraggable::LiveCards().empty());
    for (const CardDraggable* card : CardDraggable::LiveCards()) {
        engine::SpriteRenderer* art = Part(*card, "Art");
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->sprite, card->Definition()->Art());
        EXPECT_TRUE(art->IsActiveAndEnabled());
        engine::SpriteRenderer* body = Part(*card, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_GT(art->sortingOrder, body->sortingOrder) << "the picture lies on the card's body";
    }
}

TEST_F(CardLookTest, NoTwoKindsOnTheStartingTableLookAlikeToColourBlindPlayers) {
    // A difference of 12 in L*a*b* is plain at a glance; 2 is the least a trained eye notices.
    constexpr double Distinct = 12.0;
    // Keyed by kind, so several cards of one kind count once and are not compared with each other.
    std::map<std::string, engine::Color> colours;
    for (const CardDraggable* card : CardDraggable::LiveCards()) {
        colours[card->Definition()->Id()] = Part(*card, "Body")->color;
    }
    ASSERT_GE(colours.size(), 15u);
    for (const auto& [vision, matrix] : Visions) {
        for (auto a = colours.begin(); a != colours.end(); ++a) {
            // Starting after a takes each pair once and never a kind against itself, whose
            // difference would be 0. Fifteen kinds make 105 pairs for each vision.
            for (auto b = std::next(a); b != colours.end(); ++b) {
                EXPECT_GE(Difference(Seen(a->second, matrix), Seen(b->second, matrix)), Distinct)
                    << a->first << " and " << b->first << " with " << vision;
            }
        }
    }
}

}  // namespace
