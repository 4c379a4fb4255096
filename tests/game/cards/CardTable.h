#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/cards/CardStackRuleProvider.h"
#include "tests/support/CardStacks.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// A table built in code: a camera showing 24 units of height, a rule provider, kinds made on demand,
// and cards of 1 x 1.4 units.
class CardTableTest : public SceneFixture {
protected:
    void SetUp() override;

    // A kind with this id; made the first time it is asked for.
    const game::CardDefinition* Kind(const std::string& id);
    // Allows `dragged` on `receiving`.
    void Allow(const std::string& receiving, const std::string& dragged);
    game::CardDraggable& MakeCard(const std::string& kind, engine::Vec2 position);
    // A stack of `count` cards of one kind (which is allowed on itself), bottom card at `position`.
    std::vector<game::CardDraggable*> MakeStack(const std::string& kind, int count, engine::Vec2 position);
    // `stacks` stacks of 1 to `tallest` cards, of two kinds in turn, at random places at most `reach` from
    // the origin along each axis; every card made, stack by stack.
    std::vector<game::CardDraggable*> SpillStacks(std::mt19937& random, int stacks, float reach, int tallest);
    // Cards from the bottom of the card's stack to the top.
    static std::vector<game::CardDraggable*> StackOf(game::CardDraggable& card) {
        return testing_support::StackOf(card);
    }
    static engine::Vec2 Position(game::CardDraggable& card) { return card.GetTransform().Position().XY(); }
    static int Order(game::CardDraggable& card);
    // Takes every card but `keep` off the table and runs a frame, so the next case starts on a clear table.
    void ClearTableExcept(const game::CardDraggable* keep = nullptr);

    std::map<std::string, std::unique_ptr<game::CardDefinition>> kinds;
    std::unique_ptr<game::CardStackRuleMatrix> matrix = std::make_unique<game::CardStackRuleMatrix>();
    game::CardStackRuleProvider* provider = nullptr;
};

}  // namespace testing_support
