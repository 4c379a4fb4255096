/*
 * Measures the game's screen layout at several window sizes: panels must stay on the screen, apart
 * from each other and off the table and its drop areas. Resize sets the size and lets the layout
 * settle; Panels and TableAreas then give rectangles in the same pixel space, one from the UI and
 * the other through the camera. Two more tests, at 1280 x 720, check the size of the panel text
 * and that three orders fit without scrolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/areas/GarbageArea.h"
#include "game/areas/SellArea.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/ShopArea.h"
#include "tests/support/GameSceneFixture.h"

namespace {

struct ScreenSize {
    int width;
    int height;
};

std::string Describe(const engine::Rect& r) {
    std::string text = "[";
    text.append(std::to_string(r.x)).append(", ").append(std::to_string(r.y)).append(", ");
    text.append(std::to_string(r.width)).append(" x ").append(std::to_string(r.height)).append("]");
    return text;
}

// The shipped scene in play, on a screen of the size under test.
class HudLayoutTest : public testing_support::GameSceneFixture {
protected:
    void Resize(ScreenSize size) {
        // The UI and the camera must get the same size. Panels are measured by the first and table
        // areas by the second, so differing sizes would make their rectangles impossible to
        // compare.
        scene.Service<engine::UiScreen>().width = size.width;
        scene.Service<engine::UiScreen>().height = size.height;
        engine::Camera::Main(scene)->SetPixelSize(size.width, size.height);
        // Frames have to run before anything is measured, so that the layout catches up with the
        // new size.
        harness.Step(3);
        screen = {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    }

    // The panels shown over the table during play, by name.
    std::vector<std::pair<std::string, engine::RectTransform*>> Panels() {
        // A missing panel becomes a null entry and does not vanish from the list, so the test can
        // name it when it fails.
        auto rectOf = [](engine::Component* c) {
            return c ? c->Owner().GetComponent<engine::RectTransform>() : nullptr;
        };
        engine::Component* clockBar = game::MoonYearProgressBar::Instance();
        // The clock is measured by the parent of its progress bar, as the bar is just a part of
        // the panel.
        return {{"info panel", rectOf(game::HoverInfoPanel::Instance())},
                {"clock", clockBar ? clockBar->GetTransform().Parent()->Owner().GetComponent<engine::RectTransform>()
                                   : nullptr},
                {"coin total", rectOf(game::SceneCardCounter::Instance())},
                {"task button", scene.Find("Task UI") ? FindChild(*scene.Find("Task UI"), "Task Button") : nullptr},
                {"order panel", rectOf(scene.FindObjectOfType<game::CustomerOrderPanel>())}};
    }

    static engine::RectTransform* FindChild(engine::GameObject& parent, const std::string& name) {
        // Looks at direct children only, and the first with the name wins.
        for (engine::Transform* child : parent.GetTransform().Children()) {
            if (child->Owner().Name() == name) {
                return child->Owner().GetComponent<engine::RectTransform>();
            }
        }
        return nullptr;
    }

    // A world box as the screen shows it (pixels from the bottom-left).
    engine::Rect OnScreen(const engine::Bounds& bounds) {
        engine::Camera* camera = engine::Camera::Main(scene);
        // Two opposite corners are enough as long as the camera is not turned. Corners at (100,
        // 50) and (300, 200) give a box at (100, 50) of 200 x 150.
        engine::Vec3 lo = camera->WorldToScreenPoint(bounds.Min());
        engine::Vec3 hi = camera->WorldToScreenPoint(bounds.Max());
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // The table and every area on it that a player drops cards on, by name.
    std::vector<std::pair<std::string, engine::Rect>> TableAreas() {
        std::vector<std::pair<std::string, engine::Rect>> areas;
        // The scene must hold an object named "Table" with a SpriteRenderer; its drawn bounds
        // stand for the table's size.
        engine::GameObject* table = scene.Find("Table");
        areas.emplace_back("table", OnScreen(table->GetComponent<engine::SpriteRenderer>()->GetBounds()));
        for (game::SellArea* area : scene.FindObjectsOfType<game::SellArea>()) {
            areas.emplace_back(area->Owner().Name(), OnScreen(area->AreaCollider()->GetBounds()));
        }
        for (game::GarbageArea* bin : scene.FindObjectsOfType<game::GarbageArea>()) {
            areas.emplace_back("bin", OnScreen(bin->AreaCollider()->GetBounds()));
        }
        for (game::ShopArea* shop : scene.FindObjectsOfType<game::ShopArea>()) {
            areas.emplace_back(shop->Owner().Name(), OnScreen(shop->AreaCollider()->GetBounds()));
        }
        return areas;
    }

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Half a pixel of play for rounding: an edge 0.4 outside still counts as inside, one 0.6
        // outside does not.
        const float slack = 0.5f;
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.XMax() <= outer.XMax() + slack &&
               inner.YMax() <= outer.YMax() + slack;
    }

    engine::Rect screen;
};

// Adds the size parameter for the test that runs at each window size, while the tests on the plain
// fixture run once at a size of their own.
class HudLayoutAtSize : public HudLayoutTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HudLayoutAtSize, PanelsNeitherOverlapNorCoverTheTableOrItsAreas) {
    Resize(GetParam());
    auto panels = Panels();
    auto areas = TableAreas();
    // Seven areas at least. Without this check, a scene that lost its areas would pass with
    // nothing to compare.
    ASSERT_GE(areas.size(), 1u + 3u + 1u + 2u) << "the table, three customers, the bin and two shops";
    for (size_t i = 0; i < panels.size(); ++i) {
        ASSERT_NE(panels[i].second, nullptr) << panels[i].first;
        engine::Rect rect = panels[i].second->ScreenRect();
        EXPECT_TRUE(Inside(rect, screen)) << panels[i].first << " " << Describe(rect);
        // Starting after i compares each pair once: five panels make ten pairs.
        for (size_t j = i + 1; j < panels.size(); ++j) {
            EXPECT_FALSE(rect.Overlaps(panels[j].second->ScreenRect()))
                << panels[i].first << " overlaps " << panels[j].first;
        }
        for (const auto& [name, area] : areas) {
            EXPECT_FALSE(rect.Overlaps(area)) << panels[i].first << " " << Describe(rect) << " covers " << name
                                              << " " << Describe(area);
        }
    }
    for (const auto& [name, area] : areas) {
        EXPECT_TRUE(Inside(area, screen)) << name << " " << Describe(area) << " is cut off by the screen's edge";
    }
}

// The sizes run from a narrow upright window to a very wide one, because panels tied to the edges
// close in on the table differently in each. The names, such as "800x450", must be unique and hold
// only letters, digits and underscores for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayoutAtSize,
                         ::testing::Values(ScreenSize{800, 450}, ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{2560, 1080}, ScreenSize{2560, 1440}, ScreenSize{1024, 768},
                                           ScreenSize{800, 1280}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(HudLayoutTest, PanelTextIsAtLeastFourteenPixelsAtTheSmallDesktopSize) {
    Resize({1280, 720});
    for (const auto& [name, panel] : Panels()) {
        ASSERT_NE(panel, nullptr) << name;
        for (engine::Text* text : panel->Owner().GetComponentsInChildren<engine::Text>(true)) {
            // The font size is in canvas units, so the canvas scale decides what a player sees: 20
            // at a scale of 0.75 is 15 pixels and passes, 18 is 13.5 and fails.
            float pixels = text->FontSize() * engine::Canvas::ScaleFactorOf(text->Owner());
            EXPECT_GE(pixels, 14.0f) << name << ": " << text->Owner().Name() << " \"" << text->GetText()
                                     << "\"";
        }
    }
}

TEST_F(HudLayoutTest, TheOrderPanelShowsThreeWaitingOrdersWhollyWithoutScrolling) {
    Resize({1280, 720});
    auto* orders = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    ASSERT_EQ(orders->ActiveOrderStates().size(), 3u);
    auto* scroll = scene.FindObjectOfType<game::CustomerOrderPanel>()->Owner().GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The content can be taller than its window, so rows are held against the viewport, the part
    // that shows before any scrolling.
    engine::Rect viewport = scroll->viewport->ScreenRect();
    int rows = 0;
    for (engine::Text* text : scroll->content->Owner().GetComponentsInChildren<engine::Text>()) {
        // An empty text shows nothing and is not in the expected count either.
        if (text->GetText().empty()) {
            continue;
        }
        ++rows;
        EXPECT_TRUE(Inside(text->Owner().GetComponent<engine::RectTransform>()->ScreenRect(), viewport))
            << "\"" << text->GetText() << "\" is outside the visible part of the panel";
    }
    int expected = 0;
    for (const game::ActiveOrderState& customer : orders->ActiveOrderStates()) {
        expected += 2;  // the mark and the title
        for (const auto& product : customer.order->Products()) {
            // A customer with one product of three shown layers needs 2 + 1 + 3 = 6 rows; with the
            // layers not shown it needs 3.
            expected += 1 + (product.ShowThirdLevelContents() ? static_cast<int>(product.Contents().size()) : 0);
        }
    }
    // The loop above checks just the rows it finds, so a row that was never made would go
    // unnoticed without this count.
    EXPECT_EQ(rows, expected) << "every title, product and layer shows";
}

}  // namespace
