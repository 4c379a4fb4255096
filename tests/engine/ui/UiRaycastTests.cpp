#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiWorld.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::EventSystem;
using engine::Vec2;

// Asks what the cards ask each frame, after the event system has routed the pointer.
class OverUiAsker : public engine::Component {
public:
    int pointerId = -1;
    std::vector<bool> answers;

protected:
    void Update() override {
        EventSystem* events = EventSystem::Current(GetScene());
        for (int i = 0; i < 3; ++i) {
            answers.push_back(events->IsPointerOverGameObject(pointerId));
        }
    }
};

class UiRaycastTest : public ui_testing::UiFixture {
protected:
    std::string HitAt(Vec2 point) {
        const engine::Graphic* hit = engine::UiRaycaster::Raycast(scene, point);
        return hit ? hit->Owner().Name() : "";
    }
    engine::UiWorld& World() { return scene.Service<engine::UiWorld>(); }
};

TEST_F(UiRaycastTest, FindsTheTopmostGraphicThatTakesHits) {
    engine::RectTransform& overlay = MakeCanvas("Overlay Canvas", 1);  // made first, drawn last
    MakeImage("Overlay", overlay, {350, 0, 50, 50});
    engine::RectTransform& canvas = MakeCanvas();
    MakeImage("Back", canvas, {0, 0, 400, 400});
    MakeImage("Front", canvas, {100, 100, 100, 100});
    MakeImage("Ghost", canvas, {300, 300, 100, 100}).raycastTarget = false;
    engine::RectTransform& veiled = MakeBox("Veiled", canvas, {0, 300, 100, 100});
    veiled.Owner().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    MakeImage("Veiled Image", veiled, {0, 0, 100, 100});
    MakeImage("Off", canvas, {0, 0, 50, 50}).Owner().SetActive(false);
    engine::RectTransform& window = MakeBox("Window", canvas, {500, 0, 100, 100});
    window.Owner().AddComponent<engine::RectMask2D>();
    MakeImage("Clipped", window, {0, 0, 200, 100});
    harness.Step();

    struct Case {
        Vec2 at;
        const char* hit;  // "" for none
    };
    const Case cases[] = {
        {{150, 150}, "Front"},       // the later sibling is on top
        {{50, 150}, "Back"},         // the earlier one where it shows
        {{25, 25}, "Back"},          // an inactive image takes no hits
        {{350, 350}, "Back"},        // nor one that is no raycast target
        {{50, 350}, "Back"},         // nor one under a canvas group that lets hits through
        {{375, 25}, "Overlay"},      // the canvas with the higher sorting order is on top
        {{550, 50}, "Clipped"},      // inside its mask
        {{650, 50}, ""},             // outside its mask
        {{1000, 1000}, ""},          // over nothing
        {{399.5f, 399.5f}, "Back"},  // just inside a corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(c.hit, HitAt(c.at));
        EXPECT_EQ(c.hit, [&]() -> std::string {
            const engine::Graphic* shared = World().PointerHit(c.at);
            return shared ? shared->Owner().Name() : "";
        }()) << "the shared raycast answers as the raycaster does";
    }
}

TEST_F(UiRaycastTest, TheEventSystemAndTheGameShareOneRaycastPerPointerAndFrame) {
    engine::RectTransform& canvas = MakeCanvas();
    MakeImage("Panel", canvas, {0, 0, 200, 200});
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    OverUiAsker& mouse = scene.CreateObject("Mouse Asker").AddComponent<OverUiAsker>();
    harness.PointerMove({100, 100});

    std::uint64_t before = World().Raycasts();
    mouse.answers.clear();
    harness.Step(4);
    EXPECT_EQ(before + 4, World().Raycasts()) << "one raycast a frame for the mouse, asked three times";
    EXPECT_EQ(std::vector<bool>(12, true), mouse.answers);

    // A finger is what the event system follows; the mouse, asked about too, costs one raycast more.
    OverUiAsker& finger = scene.CreateObject("Finger Asker").AddComponent<OverUiAsker>();
    finger.pointerId = 7;
    harness.Step();
    mouse.answers.clear();
    finger.answers.clear();
    before = World().Raycasts();
    harness.TouchAt(7, engine::TouchPhase::Began, {500, 500});
    EXPECT_EQ(before + 2, World().Raycasts());
    EXPECT_EQ(std::vector<bool>(3, false), finger.answers);
    EXPECT_EQ(std::vector<bool>(3, true), mouse.answers);
}

}  // namespace
