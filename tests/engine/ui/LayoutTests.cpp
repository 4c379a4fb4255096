/*
 * Checks the UI layout in two ways: that groups and fitters give exact rectangles, and that a kept
 * layout is redone when something it reads changes. The helpers build small trees on a canvas, a
 * rebuild or a draw list build lays them out, and the results are read back from the rectangles.
 * The later tests lay a tree out once before changing it, since only then is there an earlier
 * layout that could go stale. The last fixture also counts layout passes, which shows both missed
 * and needless work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::LayoutElement;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::VerticalLayoutGroup;
using FitMode = engine::ContentSizeFitter::FitMode;

// Rectangles count y upwards from the canvas' bottom, so turning a distance from the top into y
// needs the canvas' height.
constexpr float CanvasHeight = 1080.0f;

// A rectangle given by its distance from the canvas' top-left corner, as layouts fill downwards.
Rect FromTopLeft(float x, float down, float width, float height) {
    // Subtracts the height as well, because y is the lower edge: a panel 145 high at the top has y
    // = 1080 - 0 - 145 = 935.
    return {x, CanvasHeight - down - height, width, height};
}

// A member left at -1 is a size the test does not state; Child passes it on as it is. Where a
// group controls such a size and does not expand it, the child gets 0, as the heights in the row
// that is too narrow show.
struct Sizes {
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
          flexibleHeight = -1;
};

class LayoutTest : public ui_testing::UiFixture {
protected:
    // A panel pinned to the canvas' top-left corner.
    RectTransform& Root(engine::Vec2 size) {
        // MakeCanvas runs on each call, so two roots never share a canvas. With the pivot in the
        // top-left corner, a fitter that changes the size keeps that corner in place and the panel
        // grows downwards.
        return MakeRect("Root", MakeCanvas(), {{0, 1}, {0, 1}, {0, 1}, size, {}});
    }

    // The child is anchored to its parent's middle, where it stays if no group places it. ownSize
    // matters on an axis that the group does not control, or when the child is left out of the
    // layout; otherwise the group overwrites it.
    RectTransform& Child(const std::string& name, RectTransform& parent, Sizes s,
                         engine::Vec2 ownSize = {100, 100}) {
        RectTransform& rect = MakeRect(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, ownSize, {}});
        rect.Owner().AddComponent<LayoutElement>([&](LayoutElement& e) {
            e.SetMinWidth(s.minWidth);
            e.SetMinHeight(s.minHeight);
            e.SetPreferredWidth(s.preferredWidth);
            e.SetPreferredHeight(s.preferredHeight);
            e.SetFlexibleWidth(s.flexibleWidth);
            e.SetFlexibleHeight(s.flexibleHeight);
        });
        return rect;
    }

    template <typename Group>
    Group& AddGroup(RectTransform& rect, bool controlWidth, bool controlHeight, bool expandWidth,
                    bool expandHeight, float spacing = 0.0f) {
        // The callback takes the base class that rows and columns share, so one body configures
        // either kind. Padding and alignment are not set here; cases that need them set them on
        // the returned group.
        return rect.Owner().AddComponent<Group>([&](HorizontalOrVerticalLayoutGroup& g) {
            g.SetControlChildSize(controlWidth, controlHeight);
            g.SetChildForceExpand(expandWidth, expandHeight);
            g.SetSpacing(spacing);
        });
    }

    // Searches the root itself as well as what lies below it, inactive objects included, so hidden
    // rows can be found. The first match wins, so names must be unique within a tree. A missing
    // name gives null.
    static const RectTransform* FindIn(RectTransform& root, const std::string& name) {
        for (const RectTransform* rect : root.Owner().GetComponentsInChildren<RectTransform>(true)) {
            if (rect->Owner().Name() == name) {
                return rect;
            }
        }
        return nullptr;
    }

    // Puts the fitter on the same object as the group, whose preferred size it then takes as the
    // rectangle's own on the axes that are not Unconstrained.
    static void Fit(RectTransform& rect, FitMode horizontal, FitMode vertical) {
        rect.Owner().AddComponent<ContentSizeFitter>([&](ContentSizeFitter& f) {
            f.SetHorizontalFit(horizontal);
            f.SetVerticalFit(vertical);
        });
    }
};

TEST_F(LayoutTest, GroupsAndFittersSizeAndPlaceTheirChildren) {
    struct Expected {
        const char* name;
        Rect rect;
    };
    struct Case {
        const char* label;
        std::function<RectTransform&()> build;  // returns the root
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"column with padding and spacing, fitted to its preferred height",
         [this]() -> RectTransform& {
             // Height: 20 padding + 40 + 5 spacing + 60 + 20 padding = 145, replacing the initial
             // 10. Width is not fitted, so the rows get 300 - 10 - 10 = 280. B starts at 20 + 40 +
             // 5 = 65.
             RectTransform& root = Root({300, 10});
             auto& group = AddGroup<VerticalLayoutGroup>(root, true, true, true, false, 5.0f);
             group.SetPadding(10.0f, 10.0f, 20.0f, 20.0f);
             Fit(root, FitMode::Unconstrained, FitMode::PreferredSize);
             Child("A", root, {.preferredHeight = 40});
             Child("B", root, {.preferredHeight = 60});
             return root;
         },
         {{"Root", FromTopLeft(0, 0, 300, 145)},
          {"A", FromTopLeft(10, 20, 280, 40)},
          {"B", FromTopLeft(10, 65, 280, 60)}}},
        {"row shares room beyond the preferred widths by flexibility",
         [this]() -> RectTransform& {
             // Preferred widths take 250 and two gaps take 20, leaving 230 of 500. Flexibilities 1
             // and 2 split it into 230/3 for A and 460/3 for B; C states none and stays at 50.
             // Expanding the height stretches all three to 40.
             RectTransform& root = Root({500, 40});
             AddGroup<HorizontalLayoutGroup>(root, true, true, false, true, 10.0f);
             Child("A", root, {.preferredWidth = 100, .flexibleWidth = 1});
             Child("B", root, {.preferredWidth = 100, .flexibleWidth = 2});
             Child("C", root, {.preferredWidth = 50});
             return root;
         },
         {{"A", FromTopLeft(0, 0, 100 + 230.0f / 3, 40)},
          {"B", FromTopLeft(110 + 230.0f / 3, 0, 100 + 460.0f / 3, 40)},
          {"C", FromTopLeft(450, 0, 50, 40)}}},
        {"row too narrow for the preferred widths shrinks towards the minimums",
         [this]() -> RectTransform& {
             // The minimums add up to 100 and the preferred widths to 300, so 200 lies halfway
             // between them: each child gets 50 + 0.5 * (150 - 50) = 100. Their heights are 0
             // because the group controls them, none is stated and the height is not expanded.
             RectTransform& root = Root({200, 40});
             AddGroup<HorizontalLayoutGroup>(root, true, true, false, false);
             Child("A", root, {.minWidth = 50, .preferredWidth = 150});
             Child("B", root, {.minWidth = 50, .preferredWidth = 150});
             return root;
         },
         {{"A", FromTopLeft(0, 0, 100, 0)}, {"B", FromTopLeft(100, 0, 100, 0)}}},
        {"force-expand spreads children that are not flexible",
         [this]() -> RectTransform& {
             // The spare 400 - 150 = 250 is shared equally, as if each child had flexibility 1: A
             // gets 100 + 125 and B gets 50 + 125. Height is not controlled, so each keeps its
             // own.
             RectTransform& root = Root({400, 40});
             AddGroup<HorizontalLayoutGroup>(root, true, false, true, false);
             Child("A", root, {.preferredWidth = 100}, {100, 30});
             Child("B", root, {.preferredWidth = 50}, {100, 20});
             return root;
         },
         {{"A", FromTopLeft(0, 0, 225, 30)}, {"B", FromTopLeft(225, 0, 175, 20)}}},
        {"uncontrolled children keep their size and sit by the child alignment",
         [this]() -> RectTransform& {
             // The rows take 100 of the 300 height, so the block starts (300 - 100) / 2 = 100
             // down. Each child is centred by its own width: (400 - 100) / 2 = 150 and (400 - 60)
             // / 2 = 170.
             RectTransform& root = Root({400, 300});
             auto& group = AddGroup<VerticalLayoutGroup>(root, false, true, false, false);
             group.SetChildAlignment(TextAnchor::MiddleCenter);
             Child("A", root, {.preferredHeight = 50}, {100, 10});
             Child("B", root, {.preferredHeight = 50}, {60, 10});
             return root;
         },
         {{"A", FromTopLeft(150, 100, 100, 50)}, {"B", FromTopLeft(170, 150, 60, 50)}}},
        {"force-expanded cells centre the children that keep their own size",
         [this]() -> RectTransform& {
             // Expansion widens the cells, not the children. The spare 240 gives cells of 220 and
             // 180. A sits at (220 - 100) / 2 = 60 and B at 220 + (180 - 60) / 2 = 280; vertically
             // they are centred at 40 and 30.
             RectTransform& root = Root({400, 100});
             auto& group = AddGroup<HorizontalLayoutGroup>(root, false, false, true, false);
             group.SetChildAlignment(TextAnchor::MiddleCenter);
             Child("A", root, {}, {100, 20});
             Child("B", root, {}, {60, 40});
             return root;
         },
         {{"A", FromTopLeft(60, 40, 100, 20)}, {"B", FromTopLeft(280, 30, 60, 40)}}},
        {"column of rows fitted to the widest row and the rows' heights",
         [this]() -> RectTransform& {
             // Sizes are gathered from the inside out. Top prefers 80 + 10 + 120 = 210 by 50, its
             // taller cell; with padding the root becomes 226 wide and 8 + 50 + 4 + 20 + 8 = 90
             // high. The column then stretches Bottom to 210, while BottomA keeps its 60 because
             // that row does not expand widths.
             RectTransform& root = Root({10, 10});
             auto& column = AddGroup<VerticalLayoutGroup>(root, true, true, true, false, 4.0f);
             column.SetPadding(8.0f, 8.0f, 8.0f, 8.0f);
             Fit(root, FitMode::PreferredSize, FitMode::PreferredSize);
             RectTransform& top = MakeRect("Top", root, {});
             AddGroup<HorizontalLayoutGroup>(top, true, true, false, false, 10.0f);
             Child("TopA", top, {.preferredWidth = 80, .preferredHeight = 30});
             Child("TopB", top, {.preferredWidth = 120, .preferredHeight = 50});
             RectTransform& bottom = MakeRect("Bottom", root, {});
             AddGroup<HorizontalLayoutGroup>(bottom, true, true, false, false);
             Child("BottomA", bottom, {.preferredWidth = 60, .preferredHeight = 20});
             return root;
         },
         {{"Root", FromTopLeft(0, 0, 226, 90)},
          {"Top", FromTopLeft(8, 8, 210, 50)},
          {"TopB", FromTopLeft(98, 8, 120, 50)},
          {"Bottom", FromTopLeft(8, 62, 210, 20)},
          {"BottomA", FromTopLeft(8, 62, 60, 20)}}},
        {"wrapped text's height follows the width the column gave it",
         [this]() -> RectTransform& {
             // The width has to be settled before the height can be asked for. The twenty letters
             // alone fill the 200 units, so with the spaces the text breaks into two lines of 24,
             // which gives 48.
             RectTransform& root = Root({200, 10});
             AddGroup<VerticalLayoutGroup>(root, true, true, true, false);
             Fit(root, FitMode::Unconstrained, FitMode::PreferredSize);
             RectTransform& label = MakeRect("Label", root, {});
             label.Owner().AddComponent<engine::Text>([](engine::Text& text) {
                 text.SetFontSize(20.0f);  // 10 units per ASCII letter, 24 per line
                 text.SetText("aaaa bbbb cccc dddd eeee");
             });
             return root;
         },
         {{"Root", FromTopLeft(0, 0, 200, 48)}, {"Label", FromTopLeft(0, 0, 200, 48)}}},
        {"inactive and ignored children take no room",
         [this]() -> RectTransform& {
             // Only Shown counts, so the root is 25 high. Free keeps its own 30 by 30 at the
             // middle of the root: 35 from the left and (25 - 30) / 2 = -2.5 down, which sticks
             // out above the top edge.
             RectTransform& root = Root({100, 10});
             AddGroup<VerticalLayoutGroup>(root, true, true, true, false);
             Fit(root, FitMode::Unconstrained, FitMode::PreferredSize);
             Child("Hidden", root, {.preferredHeight = 500}).Owner().SetActive(false);
             RectTransform& free = Child("Free", root, {.preferredHeight = 500}, {30, 30});
             free.Owner().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
             Child("Shown", root, {.preferredHeight = 25});
             return root;
         },
         {{"Root", FromTopLeft(0, 0, 100, 25)},
          {"Free", FromTopLeft(35, -2.5f, 30, 30)},
          {"Shown", FromTopLeft(0, 0, 100, 25)}}},
    };
    // Each case lays out a tree on a canvas of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RectTransform& root = c.build();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        for (const Expected& e : c.expected) {
            SCOPED_TRACE(e.name);
            const RectTransform* rect = FindIn(root, e.name);
            // A fatal check, because the pointer is dereferenced next; a failure here also ends
            // the remaining cases.
            ASSERT_NE(rect, nullptr);
            Rect actual = rect->GetRect();
            // Compared with a tolerance because shares such as 230/3 have no exact float value.
            EXPECT_NEAR(e.rect.x, actual.x, 0.01f);
            EXPECT_NEAR(e.rect.y, actual.y, 0.01f);
            EXPECT_NEAR(e.rect.width, actual.width, 0.01f);
            EXPECT_NEAR(e.rect.height, actual.height, 0.01f);
        }
    }
}

TEST_F(LayoutTest, BuildingTheDrawListLaysOutEveryCanvasAgain) {
    RectTransform& root = Root({100, 10});
    AddGroup<VerticalLayoutGroup>(root, true, true, true, false);
    Fit(root, FitMode::Unconstrained, FitMode::PreferredSize);
    RectTransform& row = Child("Row", root, {.preferredHeight = 30});
    // No rebuild is asked for here: building the draw list has to run the layout by itself.
    engine::UiDrawList::Build(scene);
    EXPECT_FLOAT_EQ(30.0f, root.GetRect().height);
    // Two kinds of change at once, a value on an existing row and a new row: 70 + 5 = 75.
    row.Owner().GetComponent<LayoutElement>()->SetPreferredHeight(70.0f);
    Child("Second", root, {.preferredHeight = 5});
    engine::UiDrawList::Build(scene);
    EXPECT_FLOAT_EQ(75.0f, root.GetRect().height);
    // Second is the lowest row, so its lower edge is also the column's, 75 below the canvas' top.
    EXPECT_FLOAT_EQ(CanvasHeight - 75.0f, FindIn(root, "Second")->GetRect().y);
}

// The laid-out trees are kept between frames: every change to the hierarchy must show in the next layout.
TEST_F(LayoutTest, TheNextLayoutFollowsEveryChangeToTheHierarchy) {
    struct Case {
        const char* name;
        std::function<void(RectTransform& root)> change;
        float height;             // the fitted column: the preferred heights of the rows it lays out
        const char* topRow;       // the row at the top of the column
    };
    // The result is dereferenced unchecked, so the name must exist in the tree, though the row may
    // be hidden.
    auto row = [](RectTransform& root, const char* name) {
        return &FindIn(root, name)->Owner();
    };
    // A, B and C prefer 10, 20 and 30; Hidden prefers 40 but counts only once it is active. That
    // gives 60 unchanged, 50 without A, 40 without B, 30 without C, 100 with Hidden and 65 with
    // the new row of 5.
    const std::vector<Case> cases = {
        {"nothing changed", [](RectTransform&) {}, 60, "A"},
        {"a row deactivated", [&](RectTransform& r) { row(r, "A")->SetActive(false); }, 50, "B"},
        {"a hidden row shown", [&](RectTransform& r) { row(r, "Hidden")->SetActive(true); }, 100, "A"},
        {"the last row moved first",
         [&](RectTransform& r) { row(r, "C")->GetTransform().SetSiblingIndex(0); }, 60, "C"},
        {"a row moved out of the column",
         [&](RectTransform& r) {
             row(r, "B")->GetTransform().SetParent(&MakeCanvas("Elsewhere").GetTransform(), false);
         },
         40, "A"},
        {"a row destroyed",
         [&](RectTransform& r) {
             // Destroying takes effect only when the frame ends, so the step is needed for the row
             // to be gone by the next layout.
             scene.Destroy(*row(r, "A"));
             harness.Step();
         },
         50, "B"},
        {"a row told to ignore the layout",
         [&](RectTransform& r) {
             // The ignore flag comes from a second element while the first, which states the
             // height, is switched off. The layout must therefore notice a component that is added
             // later.
             row(r, "C")->GetComponent<LayoutElement>()->SetEnabled(false);
             row(r, "C")->AddComponent<LayoutElement>([](LayoutElement& e) { e.SetIgnoreLayout(true); });
         },
         30, "A"},
        {"a row added", [&](RectTransform& r) { Child("D", r, {.preferredHeight = 5}); }, 65, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& root = Root({100, 10});
        AddGroup<VerticalLayoutGroup>(root, true, true, true, false);
        Fit(root, FitMode::Unconstrained, FitMode::PreferredSize);
        Child("A", root, {.preferredHeight = 10});
        Child("B", root, {.preferredHeight = 20});
        Child("C", root, {.preferredHeight = 30});
        Child("Hidden", root, {.preferredHeight = 40}).Owner().SetActive(false);
        // This first build gives the change a kept layout to invalidate. Without it the second
        // build would start from nothing and could not show a stale tree.
        engine::UiDrawList::Build(scene);
        c.change(root);
        engine::UiDrawList::Build(scene);
        EXPECT_FLOAT_EQ(c.height, root.GetRect().height);
        // A row whose lower edge lies exactly its own height below the canvas' top is the one at
        // the top of the column.
        EXPECT_FLOAT_EQ(CanvasHeight - FindIn(root, c.topRow)->GetRect().height,
                        FindIn(root, c.topRow)->GetRect().y);
        // The root's parent is its canvas, so destroying that removes the whole tree before the
        // next case builds its own.
        scene.Destroy(root.Owner().GetTransform().Parent()->Owner());
        harness.Step();
    }
}

// A column that fits its height to a wrapped label, fixed rows and a row of two cells, on its own canvas.
class LayoutDirtTest : public LayoutTest {
protected:
    // The column is 300 wide and the label's 28 letters take 280 of it, so with the spaces it
    // needs a second line. In the cells, the widths and the gap use 60 + 2 + 90 = 152, and the
    // remaining 148 goes to Right, the only flexible one. Changes to either part can therefore
    // show in the rectangles.
    void Build() {
        canvas = &MakeCanvas("Dirt Canvas");
        column = &MakeRect("Column", *canvas, {{0, 1}, {0, 1}, {0, 1}, {300, 10}, {20, -20}});
        columnGroup = &AddGroup<VerticalLayoutGroup>(*column, true, true, true, false, 4.0f);
        columnFitter = &column->Owner().AddComponent<ContentSizeFitter>(
            [](ContentSizeFitter& f) { f.SetVerticalFit(FitMode::PreferredSize); });
        // The minimum of 10 lies below the preferred 30, so cases can raise it past the preferred
        // height and see it take effect.
        row = &Child("Row", *column, {.minHeight = 10, .preferredHeight = 30});
        RectTransform& labelRect = MakeRect("Label", *column, {});
        label = &labelRect.Owner().AddComponent<engine::Text>([](engine::Text& t) {
            t.SetFontSize(20.0f);  // the fixed metric: 10 units per ASCII letter, 24 per line
            t.SetText("aaaa bbbb cccc dddd eeee ffff gggg");
        });
        cells = &Child("Cells", *column, {.preferredHeight = 40});
        cellGroup = &AddGroup<HorizontalLayoutGroup>(*cells, true, true, false, true, 2.0f);
        left = &Child("Left", *cells, {.preferredWidth = 60});
        Child("Right", *cells, {.preferredWidth = 90, .flexibleWidth = 1});
    }

    engine::UiWorld& world() { return scene.Service<engine::UiWorld>(); }
    engine::Canvas& CanvasSettings() { return *canvas->Owner().GetComponent<engine::Canvas>(); }
    static LayoutElement* element(RectTransform* rect) { return rect->Owner().GetComponent<LayoutElement>(); }

    // Every rectangle on the canvas, in hierarchy order.
    std::vector<Rect> Rects() {
        // Inactive rectangles are included, so two readings of an unchanged hierarchy have the
        // same length and order and can be compared as whole vectors.
        std::vector<Rect> rects;
        for (const RectTransform* rect : canvas->Owner().GetComponentsInChildren<RectTransform>(true)) {
            rects.push_back(rect->GetRect());
        }
        return rects;
    }

    // These point into the scene and own nothing. Build replaces them all; once the canvas is
    // destroyed they must not be used until Build has run again.
    RectTransform* canvas = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* columnGroup = nullptr;
    ContentSizeFitter* columnFitter = nullptr;
    RectTransform* row = nullptr;
    engine::Text* label = nullptr;
    RectTransform* cells = nullptr;
    HorizontalLayoutGroup* cellGroup = nullptr;
    RectTransform* left = nullptr;
};

// The layout is rebuilt only when marked, so a missed mark shows as a stale layout: after each change the
// next pass runs, and what it leaves is what a layout from scratch gives.
TEST_F(LayoutDirtTest, EveryChangeTheLayoutReadsLaysItOutAgainAsFromScratch) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // Does nothing unless a case gives its own. The last case narrows the screen here, so that
        // this change is already laid out and the pass counted later comes from the match value
        // alone.
        std::function<void()> before = [] {};  // sets the scene up for the change, laid out before it
    };
    // A reference, not a copy: the cases and the reset at the end of the loop write to the screen
    // service itself.
    auto& screen = scene.Service<engine::UiScreen>();
    // The table is filled before Build has run. That works because the lambdas capture by
    // reference and read the members only when called, by which time they point at the current
    // case's objects.
    const std::vector<Case> cases = {
        {"the column's anchors",
         [&] {
             column->SetAnchorMin({0.5f, 1});
             column->SetAnchorMax({0.5f, 1});
         }},
        {"the column's pivot",
         [&] {
             column->SetPivot({0.5f, 1});
         }},
        {"the column's width (the label wraps again)",
         [&] {
             column->SetSizeDelta({150, 10});
         }},
        {"the column's position",
         [&] {
             column->SetAnchoredPosition({40, -60});
         }},
        {"the column's scale",
         [&] {
             column->SetLocalScale({0.5f, 0.5f});
         }},
        {"a laid-out row moved by hand",
         [&] {
             // The column's group decides where the row sits, so a write from outside must mark
             // the layout too; otherwise the row would stay at (500, 500) until something else
             // changed.
             row->SetAnchoredPosition({500, 500});
         }},
        {"a laid-out row resized by hand",
         [&] {
             row->SetSizeDelta({5, 5});
         }},
        {"a laid-out cell placed from an edge",
         [&] { left->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 200, 10); }},
        {"a laid-out cell sized along its anchors", [&] { left->SetSizeWithCurrentAnchors(0, 3); }},
        {"the label's text", [&] { label->SetText("aaaa"); }},
        {"the label's font size", [&] { label->SetFontSize(30.0f); }},
        {"the label's wrapping", [&] { label->SetWrapping(false); }},
        {"the text measure replaced",
         [&] {
             // Twice as wide per byte as the fixed metric at size 20, so the label wraps
             // differently. No component is touched here: replacing the function must itself mark
             // the layouts that hold text.
             scene.Service<engine::TextMeasurer>().SetMeasure([](std::string_view text, float size, bool) {
                 return static_cast<float>(text.size()) * size;
             });
         }},
        {"a row's preferred height", [&] { element(row)->SetPreferredHeight(70); }},
        {"a row's min height", [&] { element(row)->SetMinHeight(50); }},
        {"a cell's preferred width", [&] { element(left)->SetPreferredWidth(10); }},
        {"a cell's flexible width", [&] { element(left)->SetFlexibleWidth(3); }},
        {"a row leaving the layout", [&] { element(row)->SetIgnoreLayout(true); }},
        {"a row's layout element switched off", [&] { element(row)->SetEnabled(false); }},
        {"a row deactivated", [&] { row->Owner().SetActive(false); }},
        {"the rows reordered", [&] { row->GetTransform().SetSiblingIndex(2); }},
        {"a row added", [&] { Child("Added", *column, {.preferredHeight = 15}); }},
        {"the fitter fits the width too", [&] { columnFitter->SetHorizontalFit(FitMode::PreferredSize); }},
        {"the fitter switched off", [&] { columnFitter->SetEnabled(false); }},
        {"the column's padding", [&] { columnGroup->SetPadding(5, 6, 7, 8); }},
        {"the column's spacing", [&] { columnGroup->SetSpacing(12); }},
        {"the cells' alignment", [&] { cellGroup->SetChildAlignment(TextAnchor::LowerRight); }},
        {"the cells' size control", [&] { cellGroup->SetControlChildSize(false, true); }},
        {"the cells' force-expand", [&] { cellGroup->SetChildForceExpand(true, true); }},
        {"the column's group switched off", [&] { columnGroup->SetEnabled(false); }},
        {"the screen's width", [&] { screen.width = 1280; }},
        {"the screen's height", [&] { screen.height = 700; }},
        {"the player's UI scale", [&] { screen.scale = 1.15f; }},
        {"the canvas' reference resolution",
         [&] {
             canvas->Owner().GetComponent<engine::Canvas>()->referenceResolution = {1280, 720};
         }},
        {"the canvas' width-or-height match",
         [&] { canvas->Owner().GetComponent<engine::Canvas>()->matchWidthOrHeight = 0; },
         [&] { screen.width = 1000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.before();
        world().RebuildLayouts();
        // Read after the tree has settled, so the passes spent on building it and on the case's
        // preparation are not credited to the change.
        std::uint64_t passes = world().LayoutPasses();
        c.change();
        world().RebuildLayouts();
        EXPECT_GT(world().LayoutPasses(), passes) << "the change marked the layout";
        // Must be copied before the forced rebuild, which overwrites the rectangles in place.
        std::vector<Rect> incremental = Rects();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas);
        // Compared without a tolerance: laying out the same input twice has to give identical
        // floats, whichever route led there.
        EXPECT_EQ(Rects(), incremental);
        scene.Destroy(canvas->Owner());
        harness.Step();
        // Services outlive the canvas, so what a case changed in them is put back by hand. The
        // assignment wipes every screen setting, so it comes before the fixture's own setup and
        // not after it. The measure function is restored as well, or later cases would lay out
        // with the replaced one.
        screen = engine::UiScreen{};
        UiFixture::SetUp();
        scene.Service<engine::TextMeasurer>().SetMeasure(engine::TextMeasurer::FixedWidth);
    }
}

TEST_F(LayoutDirtTest, ASteadyUiIsNotLaidOutAgain) {
    Build();
    world().RebuildLayouts();
    const std::uint64_t passes = world().LayoutPasses();
    const std::vector<Rect> laidOut = Rects();
    // Values written again unchanged, and frames that change nothing, mark nothing.
    column->SetSizeDelta(column->SizeDelta());
    // Passes a copy, so the text is equal in content but held in separate storage; equality has to
    // be judged by content.
    label->SetText(std::string(label->GetText()));
    // This 30 and the spacing of 4 below repeat what Build set, so they must be changed along with
    // it, or the test would make a real change.
    element(row)->SetPreferredHeight(30);
    columnGroup->SetSpacing(4.0f);
    harness.Step(3);
    world().RebuildLayouts();
    // Drawing asks for the layout as well, so this path too must find nothing to do.
    engine::UiDrawList::Build(scene);
    EXPECT_EQ(passes, world().LayoutPasses());
    EXPECT_EQ(laidOut, Rects());
    // One letter fits on a single line, so the label loses a line and the column shrinks with it.
    // This shows that the steady count above does not come from a layout that has stopped
    // responding.
    label->SetText("a");
    world().RebuildLayouts();
    engine::UiDrawList::Build(scene);
    world().RebuildLayouts();
    EXPECT_EQ(passes + 1, world().LayoutPasses()) << "one change, one pass, however often the UI asks";
    EXPECT_NE(laidOut, Rects());
}

}  // namespace
