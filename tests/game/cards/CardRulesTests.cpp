/*
 * Checks the rules for cards at three levels: the fallbacks of a single definition, the grid that
 * says which kind may lie on which, and the component that passes questions on to that grid. A
 * cell's row is the card below and its column the card placed on it, both numbered in the order
 * the cards were added. Tests set cells by number but ask by definition, so they also cover the
 * lookup between the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/cards/CardStackRuleProvider.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::CardDefinition;
using game::CardStackRuleMatrix;

TEST(CardDefinitionTest, ABlankDisplayNameFallsBackToTheNameAndANegativePriceSellsForNothing) {
    engine::AssetRegistry assets;
    auto owned = std::make_unique<CardDefinition>();
    // The reference is taken before ownership moves to the registry. The object itself stays where
    // it is, so the reference holds as long as the registry keeps it.
    CardDefinition& beef = *owned;
    ASSERT_TRUE(assets.Add(std::move(owned), "raw_beef", "", {}));
    for (const char* blank : {"", "  \t"}) {
        beef.displayName = blank;
        EXPECT_EQ(beef.DisplayName(), "raw_beef") << "\"" << blank << "\"";
    }
    beef.displayName = " 牛排 ";
    EXPECT_EQ(beef.DisplayName(), " 牛排 ") << "a written name is kept as it is";
    for (auto [price, sells] : {std::pair{-3, 0}, std::pair{0, 0}, std::pair{4, 4}}) {
        beef.sellPrice = price;
        EXPECT_EQ(beef.SellPrice(), sells) << price;
    }
}

// Starts each test with a 2 x 2 grid in which only cell (0, 1) is allowed. Cheese is left out of
// the grid, so it can stand for an unknown kind.
class RuleMatrixTest : public ::testing::Test {
protected:
    CardDefinition breadBottom, beef, cheese;
    CardStackRuleMatrix matrix;

    void SetUp() override {
        matrix.AddCard(&breadBottom);
        matrix.AddCard(&beef);
        matrix.SetAllowed(0, 1, true);  // beef on bread-bottom
    }
};

TEST_F(RuleMatrixTest, TheMatrixIsOneSided) {
    EXPECT_TRUE(matrix.CanPlace(&breadBottom, &beef));
    EXPECT_FALSE(matrix.CanPlace(&beef, &breadBottom));
    EXPECT_FALSE(matrix.CanPlace(&beef, &beef));
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &breadBottom));
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &cheese));
    EXPECT_FALSE(matrix.CanPlace(nullptr, &beef));
}

TEST_F(RuleMatrixTest, EditsKeepTheGridInStep) {
    matrix.AddCard(&cheese);
    EXPECT_FALSE(matrix.CanPlace(&cheese, &beef));
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &cheese));
    EXPECT_FALSE(matrix.GetAllowed(2, 2));
    matrix.SetAllowed(1, 2, true);  // cheese on beef
    // Removing a card takes out its row and its column, and the rest move up with their
    // permissions: beef goes from 1 to 0, cheese from 2 to 1, and the allowed cell (1, 2) becomes
    // (0, 1).
    matrix.RemoveCardAt(0);
    EXPECT_EQ(matrix.GetCard(0), &beef);
    EXPECT_TRUE(matrix.CanPlace(&beef, &cheese));
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &beef));
    EXPECT_EQ(matrix.CardCount(), 2);
    // Numbers outside the grid are harmless to ask about: a cell reads as refused and a card as
    // null.
    EXPECT_FALSE(matrix.GetAllowed(5, 0));
    matrix.SetAllowed(-1, 0, true);  // outside: ignored
    EXPECT_EQ(matrix.GetCard(9), nullptr);
}

TEST_F(RuleMatrixTest, ADuplicatedKindAnswersWithItsFirstRow) {
    EXPECT_FALSE(matrix.HasDuplicateCards());
    matrix.AddCard(&breadBottom);
    matrix.AddCard(nullptr);
    matrix.AddCard(nullptr);
    EXPECT_TRUE(matrix.HasDuplicateCards());
    // Lookup stops at the first match, so bread-bottom still reads row 0 and this cell has no
    // effect until that row changes hands.
    matrix.SetAllowed(2, 0, true);  // the second bread-bottom row
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &breadBottom));
    EXPECT_TRUE(matrix.CanPlace(&breadBottom, &beef));
    // Only the card in slot 0 changes, not the cells, so cheese inherits the permission for beef
    // at (0, 1).
    matrix.SetCard(0, &cheese);
    EXPECT_TRUE(matrix.CanPlace(&cheese, &beef));
    // Bread-bottom now answers with row 2, whose cell 0 belongs to cheese.
    EXPECT_TRUE(matrix.CanPlace(&breadBottom, &cheese));
    // Bread-bottom is now number 2 both as row and as column, and cell (2, 2) was never allowed.
    EXPECT_FALSE(matrix.CanPlace(&breadBottom, &breadBottom));
}

class RuleProviderTest : public testing_support::SceneFixture {};

TEST_F(RuleProviderTest, TheProviderAnswersFromItsMatrixAndRefusesWithoutOne) {
    CardDefinition bread, beef;
    CardStackRuleMatrix matrix;
    matrix.AddCard(&bread);
    matrix.AddCard(&beef);
    matrix.SetAllowed(0, 1, true);
    auto& first = harness.MakeObject("A").AddComponent<game::CardStackRuleProvider>(
        [&](game::CardStackRuleProvider& p) { p.ruleMatrix = &matrix; });
    EXPECT_TRUE(first.CanPlace(&bread, &beef));
    // The matrix is consulted on each question, so clearing the pointer takes effect at once, and
    // the pair accepted just before is refused.
    first.ruleMatrix = nullptr;
    EXPECT_FALSE(first.CanPlace(&bread, &beef));
}

}  // namespace
