/*
 * Tests the parts of the technology screen against real coin cards: nodes that show their state by
 * colour and take payment, the tooltip, the connecting lines, and the two-page switcher. A test
 * first places its nodes, tooltip or line on the panel and then calls Manager(), which steps,
 * shows the screen and steps again, so that everything is set up before it is read. Node clicks
 * and hovers are sent straight to the handlers, while coins are laid on the table and counted by
 * the warehouse counter over the following frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/day/SceneCardCounter.h"
#include "game/technology/TechnologyConnectionUI.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"
#include "game/technology/TechnologyTooltipUI.h"
#include "game/technology/TwoPanelSwitcher.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Color;
using engine::Vec2;
using game::TechnologyDefinition;
using game::TechnologyManager;
using game::TechnologyNodeUI;

// A technology screen built in code on a 1920 x 1080 canvas, over a table with coin cards and the
// warehouse counter that pays with them.
class TechnologyScreenTest : public testing_support::CardTableTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as the card table it prepares is used on the next lines.
        CardTableTest::SetUp();
        Kind("coin");
        // The kind has to be marked as a coin, or the counter would not count its cards as money.
        kinds["coin"]->cardType = game::CardType::Coin;
        canvas = &harness.MakeObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        panel = &UiObject("Panel", *canvas, {0, 0}, {0, 0});
        // Anchors at 0 and 1 with no extra size stretch the panel over the whole canvas, so a
        // node's position is measured from the canvas middle.
        panel->GetComponent<engine::RectTransform>()->SetAnchorMin({0.0f, 0.0f});
        panel->GetComponent<engine::RectTransform>()->SetAnchorMax({1.0f, 1.0f});
        counter = &harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
    }
    engine::GameObject& UiObject(const std::string& name, engine::GameObject& parent, Vec2 position,
                                 Vec2 size) {
        engine::GameObject& object = harness.MakeObject(name);
        // The parent is set before the RectTransform is added, and position and size go in through
        // the setup callback, so the object is laid out once it exists.
        object.GetTransform().SetParent(&parent.GetTransform());
        object.AddComponent<engine::RectTransform>([&](engine::RectTransform& r) {
            r.SetAnchoredPosition(position);
            r.SetSizeDelta(size);
        });
        return object;
    }
    TechnologyDefinition& Technology(const std::string& id, int maxLevel, int cost) {
        auto& definition = *technologies.emplace_back(std::make_unique<TechnologyDefinition>());
        definition.technologyId = id;
        definition.displayName = id;
        definition.maxLevel = maxLevel;
        definition.upgradeCoinCost = cost;
        return definition;
    }
    // Nodes are 200 by 100, which the tooltip test relies on. The frame and background images are
    // not assigned here, so they can be read only after Manager() has run its steps.
    TechnologyNodeUI& Node(const TechnologyDefinition& definition, Vec2 position) {
        engine::GameObject& object =
            UiObject("Node " + definition.technologyId, *panel, position, {200, 100});
        return object.AddComponent<TechnologyNodeUI>(
            [&](TechnologyNodeUI& n) { n.definition = &definition; });
    }
    // The height of 200 decides whether the tooltip fits above a node. It has to be made before
    // Manager(), like the nodes.
    game::TechnologyTooltipUI& Tooltip() {
        engine::GameObject& object = UiObject("Tooltip", *panel, {0, 0}, {300, 200});
        object.AddComponent<engine::CanvasGroup>();
        auto& level = UiObject("Level", object, {0, 0}, {100, 40}).AddComponent<engine::Text>();
        auto& status = UiObject("Status", object, {0, -60}, {300, 40}).AddComponent<engine::Text>();
        return object.AddComponent<game::TechnologyTooltipUI>([&](game::TechnologyTooltipUI& t) {
            t.levelText = &level;
            t.statusText = &status;
        });
    }
    TechnologyManager& Manager() {
        manager =
            &harness.MakeObject("Technology").AddComponent<TechnologyManager>([&](TechnologyManager& m) {
                m.panelRoot = panel;
            });
        harness.Step();
        manager->ShowPanel();
        harness.Step();
        return *manager;
    }
    // Lays coins in rows of eight, 2 apart, with rows 2.5 apart: the ninth (i = 8) lies at (-8,
    // -3.5). The ten steps let the counter and the nodes catch up, so Coins(0) adds nothing but
    // still lets those frames pass. Each call starts again from the first place.
    void Coins(int count) {
        for (int i = 0; i < count; ++i) {
            MakeCard("coin",
                     {-8.0f + 2.0f * static_cast<float>(i % 8), -6.0f + 2.5f * static_cast<float>(i / 8)});
        }
        harness.Step(10);
    }
    static Color FrameOf(const TechnologyNodeUI& node) { return node.frameImage->color; }
    static Color BackgroundOf(const TechnologyNodeUI& node) { return node.backgroundImage->color; }
    // Calls the handlers in the order of a real click, without depending on where the pointer is
    // or what covers the node.
    static void Click(TechnologyNodeUI& node) {
        engine::PointerEventData data;
        node.OnPointerDown(data);
        node.OnPointerUp(data);
        node.OnPointerClick(data);
    }

    // Held by pointer, so the definitions that nodes and prerequisite lists point to stay put as
    // more are added.
    std::vector<std::unique_ptr<TechnologyDefinition>> technologies;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    game::SceneCardCounter* counter = nullptr;
    TechnologyManager* manager = nullptr;
};

// The tolerance of 0.001 is below one step of an 8-bit channel (1/255, about 0.004), so a colour
// that is off by one step fails.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

TEST_F(TechnologyScreenTest, NodesColourThemselvesByLevelPrerequisitesAndCoins) {
    const Color white{1, 1, 1, 1};
    const Color grey{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
    const Color red{200 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
    const Color done{95 / 255.0f, 185 / 255.0f, 120 / 255.0f, 1};
    // A third of the way from white to the completed green.
    const Color third{1 + (done.r - 1) / 3, 1 + (done.g - 1) / 3, 1 + (done.b - 1) / 3, 1};
    TechnologyDefinition& oven = Technology("oven", 3, 5);
    TechnologyDefinition& grill = Technology("grill", 1, 2);
    grill.prerequisites = {{&oven, 2}};
    TechnologyNodeUI& ovenNode = Node(oven, {-300, 0});
    TechnologyNodeUI& grillNode = Node(grill, {300, 0});
    Coins(4);
    TechnologyManager& m = Manager();
    struct Case {
        const char* what;
        int ovenLevel;
        int coinsToAdd;
        Color ovenFrame, ovenBackground, grillFrame, grillBackground;
    };
    // The frame tells whether a level can be bought: grey while a prerequisite is missing, red
    // while coins are short, white otherwise. The background moves from white to green by level
    // over maximum, so oven level 1 of 3 has a red channel of 1 + (95/255 - 1) / 3, about 0.79.
    // The grill stays grey with coins enough for its price of 2 until the oven reaches level 2.
    const std::vector<Case> cases{
        {"price 5, 4 coins", 0, 0, red, white, grey, white},
        {"a fifth coin recolours on the next frames", 0, 1, white, white, grey, white},
        {"level 1 of 3", 1, 0, white, third, grey, white},
        {"prerequisite met", 2, 0, white,
         Color{1 + (done.r - 1) * 2 / 3, 1 + (done.g - 1) * 2 / 3, 1 + (done.b - 1) * 2 / 3, 1}, white,
         white},
        {"bought out", 3, 0, white, done, white, white},
    };
    // The cases build on one another: the coin added in the second stays, so there are five from
    // then on.
    for (const Case& c : cases) {
        // The change is silent, so the nodes must pick up the new level without the level events.
        m.SetTechnologyLevel(&oven, c.ovenLevel, false);
        Coins(c.coinsToAdd);
        ExpectColor(FrameOf(ovenNode), c.ovenFrame, std::string(c.what) + ": oven frame");
        ExpectColor(BackgroundOf(ovenNode), c.ovenBackground, std::string(c.what) + ": oven background");
        ExpectColor(FrameOf(grillNode), c.grillFrame, std::string(c.what) + ": grill frame");
        ExpectColor(BackgroundOf(grillNode), c.grillBackground, std::string(c.what) + ": grill background");
    }
}

TEST_F(TechnologyScreenTest, APurchaseIsPaidWholeOrNotAtAll) {
    TechnologyDefinition& oven = Technology("oven", 2, 5);
    TechnologyDefinition& freebie = Technology("freebie", 1, 0);
    TechnologyNodeUI& ovenNode = Node(oven, {-300, 0});
    TechnologyNodeUI& freeNode = Node(freebie, {300, 0});
    game::TechnologyTooltipUI& tooltip = Tooltip();
    Coins(4);
    TechnologyManager& m = Manager();
    int purchases = 0;
    auto bought = TechnologyManager::TechnologyPurchased.Subscribe(
        [&](const TechnologyDefinition*, int) { ++purchases; });

    Click(ovenNode);  // 4 coins for a price of 5: nothing happens
    EXPECT_EQ(m.GetTechnologyLevel(&oven), 0);
    EXPECT_EQ(game::CardDraggable::LiveCards().size(), 4u);

    Coins(2);
    Click(ovenNode);  // 6 coins: five are taken, the level rises
    // The coins taken by the click leave the list of live cards by the end of this step.
    harness.Step();
    EXPECT_EQ(m.GetTechnologyLevel(&oven), 1);
    EXPECT_EQ(game::CardDraggable::LiveCards().size(), 1u);

    Coins(4);  // the counter has counted 5 coins; one leaves the table before the click
    // No step follows, so the counter still holds five and CanInteract stays true. The click
    // counts again, finds four for a price of five and takes none.
    scene.Destroy(game::CardDraggable::LiveCards().front()->Owner());
    ASSERT_TRUE(ovenNode.CanInteract());
    // The node must own the tooltip for the refusal to be shown in it.
    ovenNode.OnPointerEnter({});
    Click(ovenNode);
    EXPECT_EQ(m.GetTechnologyLevel(&oven), 1);
    EXPECT_EQ(tooltip.statusText->GetText(), "金币不足：需要5枚，现有4枚。");
    harness.Step();
    EXPECT_EQ(game::CardDraggable::LiveCards().size(), 4u);

    Click(freeNode);  // free: bought whatever the coins
    EXPECT_EQ(m.GetTechnologyLevel(&freebie), 1);
    // One oven level and the free one; the two refused clicks raised no purchase event.
    EXPECT_EQ(purchases, 2);
    // The handler refers to the local counter and the event is static, so it must not stay
    // subscribed after the test.
    TechnologyManager::TechnologyPurchased.Unsubscribe(bought);
}

TEST_F(TechnologyScreenTest, TheTooltipOpensAboveANodeOrBelowOneNearTheTopAndAppearsOncePerNode) {
    TechnologyDefinition& low = Technology("low", 1, 1);
    TechnologyDefinition& high = Technology("high", 1, 1);
    TechnologyNodeUI& lowNode = Node(low, {0, -200});   // canvas middle is y 540: this node spans 290..390
    TechnologyNodeUI& highNode = Node(high, {0, 470});  // spans 960..1060: no room for 200 + 20 above
    TechnologyDefinition& middle = Technology("middle", 1, 1);
    TechnologyNodeUI& middleNode = Node(middle, {-400, 290});  // spans 780..880: 200 above, still too little
    game::TechnologyTooltipUI& tooltip = Tooltip();
    Manager();
    auto* box = tooltip.Owner().GetComponent<engine::RectTransform>();
    lowNode.OnPointerEnter({});
    EXPECT_TRUE(tooltip.IsAnimating());
    // The pivot is at the bottom middle, so the box grows upwards from 20 above the node's top
    // edge at 390.
    EXPECT_EQ(box->Pivot(), (Vec2{0.5f, 0.0f}));
    EXPECT_NEAR(box->GetRect().y, 390.0f + 20.0f, 1e-3f);
    EXPECT_EQ(tooltip.levelText->GetText(), "0 / 1");
    scene.GetTime().SetTimeScale(0.0f);  // the tooltip runs on real time
    // With the time scale at zero, an opening driven by game time would still be running after
    // these 30 steps.
    harness.Step(30);
    EXPECT_FALSE(tooltip.IsAnimating());
    EXPECT_EQ(tooltip.canvasGroup->alpha, 1.0f);
    lowNode.OnPointerEnter({});  // the same node again: shown at once
    EXPECT_FALSE(tooltip.IsAnimating());
    highNode.OnPointerEnter({});
    EXPECT_TRUE(tooltip.IsAnimating());
    EXPECT_EQ(box->Pivot(), (Vec2{0.5f, 1.0f}));
    // Above the node the box would need 1060 + 20 + 200 = 1280 of a canvas 1080 high. It hangs
    // below instead, with its top edge 20 under the node's lower edge at 960.
    EXPECT_NEAR(box->GetRect().YMax(), 960.0f - 20.0f, 1e-3f);
    // A pointer that moves between nodes may enter the new one before it leaves the old, and a
    // late exit must not close the new node's tooltip.
    lowNode.OnPointerExit({});  // not the owner: the tooltip stays
    EXPECT_EQ(tooltip.CurrentOwner(), &highNode);
    highNode.OnPointerExit({});
    EXPECT_EQ(tooltip.CurrentOwner(), nullptr);
    EXPECT_EQ(tooltip.canvasGroup->alpha, 0.0f);
    lowNode.OnPointerEnter({});  // starts small: the next node still measures the whole box
    // The box needs 880 + 20 + 200 = 1100, just over the 1080 there are. Measured while still
    // shrunken by its opening it could seem to fit, so this catches a size taken in mid-animation.
    middleNode.OnPointerEnter({});
    EXPECT_EQ(box->Pivot(), (Vec2{0.5f, 1.0f}));
}

TEST_F(TechnologyScreenTest, ALineRunsBetweenItsNodesAndLightsUpOnceItsLinkIsMet) {
    TechnologyDefinition& oven = Technology("oven", 3, 1);
    TechnologyDefinition& grill = Technology("grill", 1, 1);
    grill.prerequisites = {{&oven, 2}};
    TechnologyNodeUI& ovenNode = Node(oven, {-300, -100});
    TechnologyNodeUI& grillNode = Node(grill, {-300, 200});
    engine::GameObject& line = UiObject("Line", *panel, {0, 0}, {10, 10});
    auto& image = line.AddComponent<engine::Image>();
    auto& connection = line.AddComponent<game::TechnologyConnectionUI>([&](game::TechnologyConnectionUI& c) {
        c.fromNode = &ovenNode;
        c.toNode = &grillNode;
        c.lineThickness = 8;
    });
    TechnologyManager& m = Manager();
    auto* rect = line.GetComponent<engine::RectTransform>();
    // Both nodes are at x -300, at y -100 and 200, so the line stands upright at 90 degrees and is
    // 300 long; its thickness replaces the 10 by 10 it was made with.
    EXPECT_NEAR(rect->Rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().x, 300.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().y, 8.0f, 1e-3f);
    const Color locked{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 180 / 255.0f};
    const Color unlocked{214 / 255.0f, 214 / 255.0f, 214 / 255.0f, 1};
    const std::vector<std::pair<int, Color>> steps{{1, locked}, {2, unlocked}, {3, unlocked}};
    for (const auto& [level, colour] : steps) {
        // No step comes between the silent change and the check, so the line has to recolour
        // within the call. The link asks for level 2, so level 1 keeps it locked.
        m.SetTechnologyLevel(&oven, level, false);
        ExpectColor(image.color, colour, "oven at " + std::to_string(level));
    }
    grillNode.Owner().SetActive(false);
    harness.Step();
    // A line with a hidden end would point at nothing visible, so its image is switched off.
    EXPECT_FALSE(image.Enabled());
    // The direction matters: the oven has no prerequisites, so the reversed line is locked
    // although the oven is at level 3. SetNodes recolours at once, even while the image is off.
    connection.SetNodes(&grillNode, &ovenNode);
    ExpectColor(image.color, locked, "no link from the grill to the oven");
}

TEST_F(TechnologyScreenTest, TheSwitcherShowsOnePageAndLeavesItsOwnButtonUnclickable) {
    engine::GameObject& first = UiObject("First", *panel, {0, 0}, {100, 100});
    engine::GameObject& second = UiObject("Second", *panel, {0, 0}, {100, 100});
    // The names give the page a button sits on, then the page it shows.
    auto button = [&](const char* name, engine::GameObject& page) -> engine::Button& {
        return UiObject(name, page, {0, 0}, {10, 10}).AddComponent<engine::Button>();
    };
    engine::Button& firstToFirst = button("1-1", first);
    engine::Button& firstToSecond = button("1-2", first);
    engine::Button& secondToFirst = button("2-1", second);
    engine::Button& secondToSecond = button("2-2", second);
    // Both passes share the pages and buttons, so a new switcher has to set the active page and
    // the buttons' state itself and not rely on what the last one left.
    for (bool disableSelected : {true, false}) {
        auto& switcher = harness.MakeObject("Switcher")
                             .AddComponent<game::TwoPanelSwitcher>([&](game::TwoPanelSwitcher& s) {
                                 s.firstPanel = &first;
                                 s.secondPanel = &second;
                                 s.firstPanelShowFirstButton = &firstToFirst;
                                 s.firstPanelShowSecondButton = &firstToSecond;
                                 s.secondPanelShowFirstButton = &secondToFirst;
                                 s.secondPanelShowSecondButton = &secondToSecond;
                                 s.disableSelectedButton = disableSelected;
                             });
        harness.Step();
        EXPECT_TRUE(first.ActiveSelf());
        EXPECT_FALSE(second.ActiveSelf());
        // Only the button of the visible page that leads to that same page is switched off, and
        // only when disableSelectedButton is set. The hidden page's buttons stay usable.
        EXPECT_EQ(firstToFirst.interactable, !disableSelected);
        EXPECT_TRUE(firstToSecond.interactable);
        EXPECT_TRUE(secondToSecond.interactable);
        // Invoke runs the click handlers directly, so it tests the switching and not whether the
        // button can be clicked.
        firstToSecond.onClick.Invoke();
        EXPECT_FALSE(switcher.IsShowingFirstPanel());
        EXPECT_FALSE(first.ActiveSelf());
        EXPECT_TRUE(second.ActiveSelf());
        EXPECT_EQ(secondToSecond.interactable, !disableSelected);
        EXPECT_TRUE(firstToFirst.interactable);
        EXPECT_TRUE(secondToFirst.interactable);
        secondToFirst.onClick.Invoke();
        EXPECT_TRUE(switcher.IsShowingFirstPanel());
        // Removed before the next pass so that two switchers do not answer the same buttons.
        scene.Destroy(switcher.Owner());
        harness.Step();
    }
    auto& broken =
        harness.MakeObject("Broken").AddComponent<game::TwoPanelSwitcher>([&](game::TwoPanelSwitcher& s) {
            s.firstPanel = &first;
            s.secondPanel = &first;
        });
    // With one object in both places, showing one page and hiding the other would contradict each
    // other, so the call logs an error and leaves the object active.
    broken.ShowSecondPanel();
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error,
                                       "TwoPanelSwitcher 的 First Panel 和 Second Panel 不能是同一个物体。"));
    EXPECT_TRUE(first.ActiveSelf());
    // A missing panel gives its own message, so the error already in the log cannot satisfy the
    // check below.
    broken.secondPanel = nullptr;
    broken.TogglePanel();
    EXPECT_TRUE(
        harness.Log().Contains(engine::LogLevel::Error, "TwoPanelSwitcher 尚未指定两个需要切换的面板。"));
}

}  // namespace
