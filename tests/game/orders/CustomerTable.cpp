/*
 * Builds the scene that the order tests play in and makes cards, products, orders and managers
 * from the game's real content. SetUp must run first, since the panel it creates is what
 * MakeManager hands to the manager. Tests then describe products by card ids, wrap them in orders
 * the fixture owns, and lay down stacks of the same ids to deliver.
 */
#include "tests/game/orders/CustomerTable.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/HoverInfoPanel.h"
#include "tests/support/CardStacks.h"
#include "tests/support/GameContentFiles.h"

namespace testing_support {

using game::CardDraggable;

// The content is read once, on first use, and the same registry serves every test in the process.
// A test that changed a loaded asset would change it for the tests after it.
engine::AssetRegistry& CustomerTableTest::SharedAssets() {
    static engine::AssetRegistry loaded = [] {
        engine::AssetRegistry registry;
        GameContentFiles::Read().LoadAssets(registry);
        return registry;
    }();
    return loaded;
}

void CustomerTableTest::SetUp() {
    // Random picks and used colours are static state that outlives a test. Resetting both keeps a
    // result from depending on which tests ran before.
    engine::Random::Seed(7);
    game::CustomerOrderItemUI::ResetUsedColors();
    harness.MakeCamera({0.0f, 0.0f, -10.0f}, 6.2f);
    harness.MakeObject("Rules").AddComponent<game::CardStackRuleProvider>(
        [&](game::CardStackRuleProvider& p) {
            p.ruleMatrix = assets.Find<game::CardStackRuleMatrix>("stack_rules");
        });
    harness.MakeObject("Namer").AddComponent<game::HoverInfoPanel>([&](game::HoverInfoPanel& p) {
        p.burgerBottomBread = Kind("bread_bottom");
        p.burgerTopBread = Kind("bread_top");
    });
    engine::GameObject& canvas = harness.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& panelObject = scene.CreateObject("Order Panel", &canvas.GetTransform());
    panelObject.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
        r.SetSizeDelta({600.0f, 400.0f});
    });
    engine::GameObject& content = scene.CreateObject("Content", &panelObject.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    content.AddComponent<engine::VerticalLayoutGroup>();
    // The panel needs its content root while it is being configured, so the canvas, the panel
    // object and the content below it are made first.
    panel = &panelObject.AddComponent<game::CustomerOrderPanel>([&](game::CustomerOrderPanel& p) {
        p.orderItemPrefab = assets.Find<engine::Prefab>("order_line");
        p.contentRoot = &contentRect;
    });
}

const game::CardDefinition* CustomerTableTest::Kind(const std::string& id) const {
    const auto* kind = assets.Find<game::CardDefinition>(id);
    // An unknown id records a failure naming it and still returns null, because ASSERT cannot be
    // used in a function that returns a value. Price and MakeCard use the result directly, so ids
    // must exist in the content.
    EXPECT_NE(kind, nullptr) << id;
    return kind;
}

// Repeated kinds count each time, and an empty list is worth 0.
int CustomerTableTest::Price(const std::vector<std::string>& kinds) const {
    int total = 0;
    for (const std::string& kind : kinds) {
        total += Kind(kind)->SellPrice();
    }
    return total;
}

CardDraggable& CustomerTableTest::MakeCard(const std::string& kind, engine::Vec2 position) {
    engine::GameObject& object = Kind(kind)->CardPrefab()->Instantiate(scene, {position, 0.0f}, {});
    return *object.GetComponent<CardDraggable>();
}

std::vector<CardDraggable*> CustomerTableTest::MakeStack(const std::vector<std::string>& kinds,
                                                         engine::Vec2 position) {
    // The cards are created on the same spot, and LinkStack then joins them in list order. The
    // scene owns them, so the returned pointers last only as long as their objects.
    std::vector<CardDraggable*> cards;
    for (const std::string& kind : kinds) {
        cards.push_back(&MakeCard(kind, position));
    }
    LinkStack(cards);
    return cards;
}

game::CustomerOrderProductDefinition CustomerTableTest::Product(const std::string& name,
                                                                const std::string& tag, bool burger,
                                                                const std::vector<std::string>& kinds) const {
    std::vector<game::CustomerOrderContentDefinition> contents;
    for (const std::string& kind : kinds) {
        // A kind listed twice gives two separate contents, so {"fries", "fries"} asks for two
        // cards.
        contents.push_back(game::CustomerOrderContentDefinition::CreateRuntime(Kind(kind), {}));
    }
    return game::CustomerOrderProductDefinition::CreateRuntime(name, tag, burger, std::move(contents));
}

const game::CustomerOrderDefinition* CustomerTableTest::Order(
    const std::string& title, std::vector<game::CustomerOrderProductDefinition> products) {
    // Holding orders by unique_ptr keeps earlier addresses valid when the vector grows, so a test
    // can gather several orders into one batch.
    orders.push_back(std::make_unique<game::CustomerOrderDefinition>(title, std::move(products)));
    return orders.back().get();
}

game::CustomerOrderPanelManager& CustomerTableTest::MakeManager(
    int slots, const std::function<void(game::CustomerOrderPanelManager&)>& configure) {
    engine::GameObject& root = harness.MakeObject("Customers");
    std::vector<game::CustomerOrderPanelManager::SellAreaSpawnPoint> points;
    // Slot positions step by 3.6 from -8, so slot 2 lies at -0.8. The points exist before the
    // manager is added because it receives them while being configured.
    for (int i = 0; i < slots; ++i) {
        engine::GameObject& point = scene.CreateObject("Slot " + std::to_string(i + 1), &root.GetTransform());
        point.GetTransform().SetPosition({SlotPosition(i), 0.0f});
        points.push_back({&point});
    }
    manager = &root.AddComponent<game::CustomerOrderPanelManager>([&](game::CustomerOrderPanelManager& m) {
        m.orderCatalog = &catalog;
        m.cheeseCardDefinition = Kind("cheese");
        m.orderPanelView = panel;
        m.sellAreaPrefab = assets.Find<engine::Prefab>("sell_area");
        m.sellAreaSpawnPoints = points;
        m.sellAreaRoot = &root;
        // Runs after the defaults, so a test can override any of them. The `manager` member is not
        // yet set to the new manager at this point, so the callback must use its argument.
        if (configure) {
            configure(m);
        }
    });
    return *manager;
}

int CustomerTableTest::CoinCards() {
    // The qualified name is needed: a plain CoinCards() would find this method itself and recurse.
    return static_cast<int>(testing_support::CoinCards().size());
}

}  // namespace testing_support
