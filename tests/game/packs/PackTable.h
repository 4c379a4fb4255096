#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/Prefab.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/CardPackSpawner.h"
#include "tests/game/cards/CardTable.h"

namespace testing_support {

// A card table with content-made card kinds "a", "b", "c" and "coin", their card templates, and a pack
// template "pack" (1.2 x 1.6) whose cards start at the pack and land on four points 3 units below it,
// at x offsets -3, -1, 1 and 3.
class PackTableTest : public CardTableTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    game::CardPackSpawner& MakePack(engine::Vec2 position, std::vector<std::string> kinds,
                                    game::CardPackSpawner::CardGenerationMode mode);
    const engine::Prefab* CardTemplate(const std::string& kind) const;
    const game::CardDefinition* ContentKind(const std::string& kind) const;
    // Cards on the table of a kind.
    std::vector<game::CardDraggable*> CardsOf(const std::string& kind) const;
    // Releases one card and runs frames until it has landed.
    void ReleaseAndLand(game::CardPackSpawner& pack);

    engine::AssetRegistry assets;
};

}  // namespace testing_support
