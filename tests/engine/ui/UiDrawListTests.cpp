/*
 * Checks the flat list of draw items built from a scene: which graphics it holds, in what order,
 * and with what colour, clipping and fill. Canvases are ordered by sorting order, and within a
 * canvas a parent comes before its children and earlier siblings before later ones. The first test
 * inspects one rich scene in detail. The second builds a list, changes the hierarchy and builds
 * again, because structure gathered for one list may be reused for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::CanvasGroup;
using engine::Image;
using engine::RectTransform;
using engine::UiDrawItem;

class UiDrawListTest : public ui_testing::UiFixture {
protected:
    // The group has no graphic, so it adds no item of its own and only affects what is placed
    // under it.
    RectTransform& Group(const std::string& name, RectTransform& parent, float alpha) {
        RectTransform& rect = MakeBox(name, parent, {0, 0, 1000, 1000});
        rect.Owner().AddComponent<CanvasGroup>().alpha = alpha;
        return rect;
    }

    // "Top" (drawn last) with T, and "Base" with A (holding A1) and B; returns Base.
    RectTransform& TwoCanvases() {
        // Top is created first but has the higher sorting order, so a list in creation order would
        // come out wrong.
        MakeImage("T", MakeCanvas("Top", 5), {0, 0, 10, 10});
        RectTransform& base = MakeCanvas("Base", 0);
        Image& a = MakeImage("A", base, {0, 0, 10, 10});
        MakeImage("A1", *a.GetRectTransform(), {0, 0, 5, 5});
        MakeImage("B", base, {0, 0, 10, 10});
        return base;
    }

    // The names in list order stand for the drawing order, which keeps the expectations readable.
    static std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
        std::vector<std::string> names;
        for (const UiDrawItem& item : items) {
            names.push_back(item.objectName);
        }
        return names;
    }

    // Returns the first match or null. The pointer refers into the given vector, so it is valid
    // only while that vector lives unchanged.
    static const UiDrawItem* Find(const std::vector<UiDrawItem>& items, const std::string& name) {
        for (const UiDrawItem& item : items) {
            if (item.objectName == name) {
                return &item;
            }
        }
        return nullptr;
    }
};

TEST_F(UiDrawListTest, ListsVisibleGraphicsByCanvasOrderThenHierarchy) {
    RectTransform& base = TwoCanvases();
    RectTransform& top = *scene.Find("Top")->GetComponent<RectTransform>();
    RectTransform& faint = Group("Faint", base, 0.5f);
    // Alpha multiplies down through nested groups: 0.8 * 0.5 * 0.5 = 0.2, the value checked below.
    MakeImage("FaintImage", Group("Fainter", faint, 0.5f), {0, 0, 10, 10}).color.a = 0.8f;
    // A group alpha of 0 drops the image from the list altogether, as inactive objects and
    // disabled images are dropped.
    MakeImage("Gone", Group("Invisible", base, 0.0f), {0, 0, 10, 10});
    MakeImage("Off", base, {0, 0, 10, 10}).Owner().SetActive(false);
    MakeImage("Disabled", base, {0, 0, 10, 10}).SetEnabled(false);
    RectTransform& mask = MakeBox("Mask", base, {0, 0, 100, 100});
    mask.Owner().AddComponent<engine::RectMask2D>();
    // This image reaches from 50 to 150 and overlaps the mask's 0 to 100, so it is kept and marked
    // for clipping. The next one lies wholly outside and is left out.
    MakeImage("Inside", mask, {50, 50, 100, 100});
    MakeImage("Outside", mask, {200, 200, 50, 50});
    Image& dial = MakeImage("Dial", top, {0, 0, 10, 10});
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.fillClockwise = false;
    dial.sprite = "circle";
    // Listeners run before the list is built: what they change shows in this frame.
    scene.Service<engine::UiWorld>().willRenderCanvases.Subscribe([&dial] { dial.fillAmount = 0.25f; });

    std::vector<UiDrawItem> items = engine::UiDrawList::Build(scene);
    EXPECT_EQ((std::vector<std::string>{"A", "A1", "B", "FaintImage", "Inside", "T", "Dial"}), Names(items));

    EXPECT_FLOAT_EQ(0.2f, Find(items, "FaintImage")->color.a);
    // The item keeps the image's full rectangle and carries the mask's beside it, so the clipping
    // itself is left to whoever draws the item.
    const UiDrawItem& inside = *Find(items, "Inside");
    EXPECT_TRUE(inside.clipped);
    EXPECT_EQ((engine::Rect{0, 0, 100, 100}), inside.clipRect);
    EXPECT_EQ((engine::Rect{50, 50, 100, 100}), inside.screenRect);
    EXPECT_FALSE(Find(items, "A")->clipped);
    const UiDrawItem& drawnDial = *Find(items, "Dial");
    EXPECT_EQ(engine::FillMethod::Radial360, drawnDial.fillMethod);
    EXPECT_FLOAT_EQ(0.25f, drawnDial.fillAmount);
    EXPECT_FALSE(drawnDial.fillClockwise);
    EXPECT_EQ(engine::FillOrigin::Top, drawnDial.fillOrigin);
    EXPECT_EQ("circle", drawnDial.sprite);
    // Dial has no button, so it is not reported as interactable.
    EXPECT_FALSE(drawnDial.interactable);
}

// The walk through the UI keeps what it gathered while the structure holds: every change to the hierarchy
// must show in the next list.
TEST_F(UiDrawListTest, TheNextListFollowsEveryChangeToTheHierarchy) {
    // Changes look objects up by name when they run, because the hierarchy is built anew for each
    // row. A row starts from A, A1, B, Inside and T.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> drawn;
        bool insideClipped = true;
    };
    auto find = [this](const char* name) { return scene.Find(name); };
    // Hiding A by deactivation or by a group takes its child A1 with it, while disabling the image
    // of A1 affects that image alone. B moved to Top comes after T because it becomes the last
    // child there.
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, {"A", "A1", "B", "Inside", "T"}},
        {"an object deactivated", [&] { find("A")->SetActive(false); }, {"B", "Inside", "T"}},
        {"an image disabled",
         [&] { find("A1")->GetComponent<Image>()->SetEnabled(false); },
         {"A", "B", "Inside", "T"}},
        {"siblings reordered",
         [&] { find("B")->GetTransform().SetSiblingIndex(0); },
         {"B", "A", "A1", "Inside", "T"}},
        {"an object moved to the other canvas",
         [&] { find("B")->GetTransform().SetParent(&find("Top")->GetTransform(), false); },
         {"A", "A1", "Inside", "T", "B"}},
        {"an image added",
         [&] {
             MakeImage("C", *find("B")->GetComponent<RectTransform>(), {0, 0, 5, 5});
         },
         {"A", "A1", "B", "C", "Inside", "T"}},
        {"an object destroyed",
         [&] {
             // The destroyed object is expected to be gone after a frame step, so the step belongs
             // to the change.
             scene.Destroy(*find("B"));
             harness.Step();
         },
         {"A", "A1", "Inside", "T"}},
        {"a canvas drawn first",
         [&] { find("Top")->GetComponent<engine::Canvas>()->sortingOrder = -1; },
         {"T", "A", "A1", "B", "Inside"}},
        {"a canvas disabled",
         [&] { find("Top")->GetComponent<engine::Canvas>()->SetEnabled(false); },
         {"A", "A1", "B", "Inside"}},
        {"a canvas group hiding an object",
         [&] { find("A")->AddComponent<CanvasGroup>().alpha = 0.0f; },
         {"B", "Inside", "T"}},
        {"a mask switched off",
         [&] { find("Mask")->GetComponent<engine::RectMask2D>()->SetEnabled(false); },
         {"A", "A1", "B", "Inside", "T"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& base = TwoCanvases();
        RectTransform& mask = MakeBox("Mask", base, {0, 0, 100, 100});
        mask.Owner().AddComponent<engine::RectMask2D>();
        MakeImage("Inside", mask, {50, 50, 100, 100});
        // This first list is thrown away. It lets the walk gather the structure, so that the
        // second list shows whether the change was noticed; without it each row would start fresh
        // and prove nothing.
        engine::UiDrawList::Build(scene);

        c.change();
        std::vector<UiDrawItem> items = engine::UiDrawList::Build(scene);
        EXPECT_EQ(c.drawn, Names(items));
        // The next line dereferences the result, so a missing item has to end the test here.
        ASSERT_NE(nullptr, Find(items, "Inside"));
        EXPECT_EQ(c.insideClipped, Find(items, "Inside")->clipped);
        // Both canvases go before the next row, and the step completes their removal. Leftovers
        // would appear in the next list and share names with the new objects.
        scene.Destroy(*find("Top"));
        scene.Destroy(base.Owner());
        harness.Step();
    }
}

}  // namespace
