/*
 * Checks how pointer and touch input finds its target in the UI and which events the target
 * receives. A press goes to the topmost graphic that accepts hits, then up its parents to the
 * first object with a suitable handler; objects that merely lie behind are not tried. Buttons
 * report through a list of clicked names, and recorder components write every event to a log, so
 * both the receivers and the order of events can be compared. The fixture's harness supplies the
 * input, and an event system created in SetUp or in the test dispatches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vec2;
using Log = std::vector<std::string>;

// Writes every pointer event it takes as "<event> <object name>".
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    // Write dereferences this pointer, so it must be set before the first event arrives. Record
    // does that while adding the component.
    Log* log = nullptr;

    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }

protected:
    void Write(const std::string& event) { log->push_back(event + " " + Owner().Name()); }
};

// A Recorder that can also be dragged.
class DragRecorder : public Recorder,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { Write("begin drag"); }
    void OnDrag(const PointerEventData& data) override {
        // The cast drops any fraction, so the log shows whole units of horizontal movement since
        // the last pointer position.
        Write("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { Write("end drag"); }
};

class UiEventTest : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The event system must exist before any input is simulated, and tests also query it
        // directly.
        system = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // A button with its image; clicks write its name to `clicks`.
    Button& MakeButton(const std::string& name, RectTransform& parent, engine::Rect box) {
        Image& image = MakeImage(name, parent, box);
        Button& button = image.Owner().AddComponent<Button>();
        // The name is captured by copy, since the parameter is a reference that may not outlive
        // this call while the listener does.
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    template <typename R = Recorder>
    R& Record(engine::GameObject& object) {
        // The log is a member of the fixture, so several recorders in one test write to it and
        // their events interleave in order of arrival.
        return object.AddComponent<R>([this](R& r) { r.log = &log; });
    }

    void Click(Vec2 at) {
        // Pressing and releasing at one point cannot become a drag, so a click follows if an
        // object there handles it.
        harness.PointerDown(at);
        harness.PointerUp(at);
    }

    EventSystem* system = nullptr;
    Log clicks;
    Log log;
};

TEST_F(UiEventTest, ClickGoesToTheTopmostRaycastTarget) {
    // Created first but sorted above the others.
    RectTransform& high = MakeCanvas("High", 10);
    RectTransform& low = MakeCanvas("Low", 0);
    RectTransform& same = MakeCanvas("Same", 0);  // same order as Low, created later: on top of it

    MakeButton("Overlay", high, {500, 500, 200, 200});
    // Ghost lies on the highest canvas and would take hits from Back if its raycast flag were on.
    MakeImage("Ghost", high, {0, 0, 100, 100}).raycastTarget = false;
    MakeButton("Back", low, {0, 0, 400, 400});
    // Front overlaps Back between 200 and 400 on both axes and is the later sibling, so it wins
    // there.
    Button& front = MakeButton("Front", low, {200, 200, 400, 400});
    MakeBox("Caption", *front.Owner().GetComponent<RectTransform>(), {0, 0, 400, 400})
        .Owner()
        .AddComponent<engine::Text>([](engine::Text& t) { t.SetText("Front"); });
    MakeButton("Hidden", low, {700, 0, 200, 200});
    // Shield covers Hidden exactly. It is a sibling and not a child, so a click on it has no way
    // to reach Hidden's button.
    MakeImage("Shield", low, {700, 0, 200, 200});
    MakeButton("Under", low, {1000, 0, 100, 100});
    // Later and Under share the same rectangle, so only the order of their canvases decides
    // between them.
    MakeButton("Later", same, {1000, 0, 100, 100});
    // The button's object has no graphic: its child's image takes the hit and the click bubbles up.
    RectTransform& holder = MakeBox("Holder", low, {1200, 0, 200, 200});
    // Holder's rectangle is 200 wide, but Icon covers only its lower-left quarter. A click counts
    // only on that quarter, because a button needs a graphic under the pointer, its own or a
    // child's.
    holder.Owner().AddComponent<Button>().onClick.Subscribe([this] { clicks.push_back("Holder"); });
    MakeImage("Icon", holder, {0, 0, 100, 100});
    MakeButton("Disabled", low, {1500, 0, 100, 100}).Owner().SetActive(false);

    struct Case {
        Vec2 at;
        const char* clicked;  // empty: nothing
    };
    const Case cases[] = {
        {{100, 100}, "Back"},                            // through an image that takes no hits
        {{300, 300}, "Front"},                           // later sibling, through its caption
        {{550, 550}, "Overlay"},                         // higher sortingOrder
        {{750, 50}, ""},                                 // an image without a handler absorbs it
        {{1050, 50}, "Later"},                           // same order: later canvas
        {{1250, 50}, "Holder"},                          // bubbled from the child image
        {{1350, 150}, ""},                               // inside Holder's rectangle but on no graphic
        {{1550, 50}, ""},                                // inactive object
        {{1800, 900}, ""},       {{400, 400}, "Front"},  // Back's right and top edges are outside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        clicks.clear();
        Click(c.at);
        // Comparing the whole list also shows that no second button was clicked by the same press.
        EXPECT_EQ(std::string(c.clicked).empty() ? Log{} : Log{c.clicked}, clicks);
    }
}

TEST_F(UiEventTest, CanvasGroupsThatBlockNoRaycastsLetThePointerThrough) {
    RectTransform& canvas = MakeCanvas();
    MakeButton("Target", canvas, {0, 0, 200, 200});
    RectTransform& outer = MakeBox("Outer", canvas, {0, 0, 200, 200});
    RectTransform& inner = MakeBox("Inner", outer, {0, 0, 200, 200});
    // Cover is drawn after Target and hides it completely, so Target can be clicked only if Cover
    // is passed over.
    MakeImage("Cover", inner, {0, 0, 200, 200});
    CanvasGroup& outerGroup = outer.Owner().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.Owner().AddComponent<CanvasGroup>();

    struct Case {
        const char* label;
        bool outerBlocks;
        bool innerBlocks;
        bool innerEnabled;
        bool reachesTarget;
    };
    // One enabled group that does not block is enough to let the pointer through, whether it is
    // the outer or the inner one. In the last row the inner flag is off, but its group is
    // disabled, so the outer group decides and blocks.
    const Case cases[] = {
        {"both block", true, true, true, false},
        {"outer lets through", false, true, true, true},
        {"inner lets through", true, false, true, true},
        {"a disabled group has no say", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows reuse the same two groups, so all three settings are written each time.
        outerGroup.blocksRaycasts = c.outerBlocks;
        innerGroup.blocksRaycasts = c.innerBlocks;
        innerGroup.SetEnabled(c.innerEnabled);
        clicks.clear();
        Click({100, 100});
        EXPECT_EQ(c.reachesTarget ? Log{"Target"} : Log{}, clicks);
    }
}

TEST_F(UiEventTest, NonInteractableButtonsTakeThePointerButDoNotClick) {
    RectTransform& canvas = MakeCanvas();
    // Behind lies under Buy at the same place. Its name would appear in the clicks if a button
    // that is switched off let the pointer through.
    MakeButton("Behind", canvas, {0, 0, 100, 100});
    RectTransform& panel = MakeBox("Panel", canvas, {0, 0, 400, 400});
    CanvasGroup& group = panel.Owner().AddComponent<CanvasGroup>();
    Button& button = MakeButton("Buy", panel, {0, 0, 100, 100});
    Image& image = *button.Owner().GetComponent<Image>();

    struct Case {
        const char* label;
        bool buttonInteractable;
        bool groupInteractable;
        Log expected;
    };
    // The button reacts only when its own flag and that of the group above it are both on.
    const Case cases[] = {
        {"interactable", true, true, {"Buy"}},
        {"button off", false, true, {}},
        {"group off", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        button.interactable = c.buttonInteractable;
        group.interactable = c.groupInteractable;
        clicks.clear();
        Click({50, 50});
        EXPECT_EQ(c.expected, clicks);
        // The pointer still rests on the button after the click, so a working button shows the
        // hover colour and not the normal one.
        EXPECT_EQ(c.expected.empty() ? button.disabledColor : button.highlightedColor, image.tint);
        // Buy is the last graphic drawn, which makes it the last item. The item reports the
        // combined state of button and group.
        EXPECT_EQ(!c.expected.empty(), engine::UiDrawList::Build(scene).back().interactable);
    }
}

TEST_F(UiEventTest, ButtonTintFollowsHoverAndPress) {
    RectTransform& canvas = MakeCanvas();
    Button& button = MakeButton("Play", canvas, {0, 0, 100, 100});
    Image& image = *button.Owner().GetComponent<Image>();
    // A colour other than white shows that the button changes the tint and leaves the image's own
    // colour alone.
    image.color = {1.0f, 0.5f, 0.5f, 1.0f};
    // The pointer starts away from the button, so the first check sees the untouched state.
    harness.PointerMove({500, 500});
    EXPECT_EQ(button.normalColor, image.tint);
    harness.PointerMove({50, 50});
    EXPECT_EQ(button.highlightedColor, image.tint);
    harness.PointerDown({50, 50});
    EXPECT_EQ(button.pressedColor, image.tint);
    engine::Color drawn = engine::UiDrawList::Build(scene).front().color;
    // Colour and tint are multiplied when the list is built, so the green channel is 0.5 times
    // that of the pressed colour.
    EXPECT_FLOAT_EQ(0.5f * button.pressedColor.g, drawn.g);
    harness.PointerMove({500, 500});  // dragged off while held
    // Leaving the button ends the pressed look at once, even though the pointer is still held
    // down.
    EXPECT_EQ(button.normalColor, image.tint);
    harness.PointerUp({500, 500});
    // The release happened outside the button, so the earlier press does not become a click.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventTest, EnterExitDownUpClickArriveInOrder) {
    RectTransform& canvas = MakeCanvas();
    Image& card = MakeImage("Card", canvas, {0, 0, 400, 400});
    Record(card.Owner());
    RectTransform& cardRect = *card.GetRectTransform();
    // Badge is a child of Card with a recorder of its own, so it takes presses that would
    // otherwise bubble up to Card.
    Record(MakeImage("Badge", cardRect, {0, 0, 100, 100}).Owner());
    MakeImage("Stripe", cardRect, {200, 0, 100, 100});  // no handler of its own

    harness.PointerMove({300, 300});
    // Entering Badge does not leave Card, because Badge is a child of it. That is why the log has
    // no "exit Card" at this point.
    harness.PointerMove({50, 50});
    Click({50, 50});
    // Moving back leaves Badge only. Card was never exited, so it is not entered a second time.
    harness.PointerMove({300, 300});
    Click({250, 50});  // on Stripe: bubbles to Card
    harness.PointerDown({300, 300});
    harness.PointerMove({50, 50});
    // The release goes to Card, which took the press, and not to Badge under the pointer. Press
    // and release have different handlers, so neither gets a click.
    harness.PointerUp({50, 50});  // released on another handler: no click
    // Leaving both at once reports the child first and then its parent.
    harness.PointerMove({1000, 1000});
    EXPECT_EQ(
        (Log{"enter Card", "enter Badge", "down Badge", "up Badge", "click Badge", "exit Badge", "down Card",
             "up Card", "click Card", "down Card", "enter Badge", "up Card", "exit Badge", "exit Card"}),
        log);
}

TEST_F(UiEventTest, DragPastTheThresholdReplacesTheClick) {
    RectTransform& canvas = MakeCanvas();
    Record<DragRecorder>(MakeImage("Knob", canvas, {0, 0, 400, 400}).Owner());
    harness.PointerDown({100, 100});
    harness.PointerMove({105, 100});  // under the 10 pixel threshold
    // This point is 20 pixels from the press, so the drag begins. The first delta is 15, counted
    // from the last position at 105 and not from the press at 100.
    harness.PointerMove({120, 100});
    harness.PointerMove({150, 100});
    // The release reports "up" before "end drag", and no click follows.
    harness.PointerUp({150, 100});
    harness.PointerDown({150, 100});
    // The pointer is 9 pixels from its press, just short of the threshold, so the release still
    // counts as a click.
    harness.PointerMove({159, 100});
    harness.PointerUp({159, 100});
    EXPECT_EQ((Log{"enter Knob", "down Knob", "begin drag Knob", "drag 15 Knob", "drag 30 Knob", "up Knob",
                   "end drag Knob", "down Knob", "up Knob", "click Knob"}),
              log);
}

TEST_F(UiEventTest, FingerTapEntersClicksAndLeaves) {
    RectTransform& canvas = MakeCanvas();
    Record(MakeImage("Card", canvas, {0, 0, 400, 400}).Owner());
    harness.TouchAt(3, engine::TouchPhase::Began, {100, 100});
    // The finger is looked up by the same id that the touch was sent with.
    EXPECT_TRUE(system->IsPointerOverGameObject(3));
    // The finger moves 20 pixels, more than the drag threshold, but Card handles no drags, so the
    // tap remains a click.
    harness.TouchAt(3, engine::TouchPhase::Moved, {120, 100});
    // A finger that lifts no longer points at anything, so "exit" follows the click. A mouse would
    // stay over the card.
    harness.TouchAt(3, engine::TouchPhase::Ended, {120, 100});
    EXPECT_EQ((Log{"enter Card", "down Card", "up Card", "click Card", "exit Card"}), log);
}

TEST_F(UiEventTest, PointerOverGameObjectOnlyOverRaycastTargets) {
    RectTransform& canvas = MakeCanvas();
    MakeImage("Panel", canvas, {0, 0, 200, 200});
    MakeBox("Label", canvas, {300, 0, 200, 200}).Owner().AddComponent<engine::Text>([](engine::Text& t) {
        t.SetText("not a target");
    });
    RectTransform& faded = MakeBox("Faded", canvas, {600, 0, 200, 200});
    // The image in this group accepts hits by itself; the group's setting takes it out of
    // consideration.
    faded.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeImage("FadedImage", faded, {0, 0, 200, 200});
    MakeImage("Off", canvas, {900, 0, 200, 200}).Owner().SetActive(false);

    struct Case {
        Vec2 at;
        bool over;
    };
    // Rectangles include their left and bottom edges but not their right and top ones: (0, 0) is
    // on the panel and x 200 is just off it.
    const Case cases[] = {
        {{100, 100}, true},  {{0, 0}, true},       {{200, 100}, false},  {{400, 100}, false},
        {{700, 100}, false}, {{1000, 100}, false}, {{1500, 800}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        harness.PointerMove(c.at);
        EXPECT_EQ(c.over, system->IsPointerOverGameObject());
        // The mouse has the id -1, and a call without an argument asks about the mouse.
        EXPECT_EQ(c.over, system->IsPointerOverGameObject(-1));
    }

    // A finger over the panel, the mouse elsewhere.
    harness.PointerMove({1500, 800});
    // Pointers are tracked separately: the finger on the panel must not make the mouse count as
    // over it, and an id with no touch, such as 5, is over nothing.
    harness.TouchAt(2, engine::TouchPhase::Began, {50, 50});
    EXPECT_TRUE(system->IsPointerOverGameObject(2));
    EXPECT_FALSE(system->IsPointerOverGameObject(5));
    EXPECT_FALSE(system->IsPointerOverGameObject());
    EXPECT_EQ(system, EventSystem::Current(scene));
}

// Uses a bare scene, since the fixture of the other tests has already added an event system. A
// disabled system no longer counts as current, so callers have to expect null even when the object
// still exists.
TEST(UiEventSystemTest, CurrentIsEmptyWithoutAnEventSystem) {
    engine::Scene scene;
    EXPECT_EQ(nullptr, EventSystem::Current(scene));
    EventSystem& system = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    EXPECT_EQ(&system, EventSystem::Current(scene));
    system.SetEnabled(false);
    EXPECT_EQ(nullptr, EventSystem::Current(scene));
}

}  // namespace
