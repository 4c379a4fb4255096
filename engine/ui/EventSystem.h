#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Scene;

// Routes the pointer to the UI, once a frame before the game's own steps: the first finger while one is
// down, the mouse (left button, wheel) otherwise. It lays out the canvases, finds the topmost raycast
// target under the pointer and sends enter, exit, down, up, click, drag and scroll events to the
// handlers on that object or its ancestors. A click is a press and release on the same handler without
// a drag in between. One per scene; further ones stay idle.
class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;  // pixels the pointer moves while pressed before a drag begins

    // The scene's event system, or none.
    static EventSystem* Current(Scene& scene);
    // Whether a pointer is over a UI raycast target: the mouse for -1, else the finger with that id
    // (false when that finger is not down). The answer is the frame's one raycast at that point, the one
    // the event system routed the pointer by.
    bool IsPointerOverGameObject(int pointerId = -1);

    int ExecutionPriority() const override { return -5000; }

    static void DeclareFields(FieldList<EventSystem>& fields) {
        fields.Add("dragThreshold", &EventSystem::dragThreshold).AtLeast(0);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // One frame of one pointer.
    struct PointerFrame {
        int id = -1;
        Vec2 position;
        bool pressed = false;
        bool released = false;
        bool cancelled = false;
        float scroll = 0.0f;
    };
    // What a pointer is doing across frames.
    struct PointerState {
        Vec2 position;
        bool seen = false;
        std::vector<Ref<GameObject>> hovered;  // the hit object and its ancestors
        bool held = false;
        Vec2 pressPosition;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    // This frame's pointers, into `frames`.
    void ReadPointers();
    std::optional<Vec2> PointerPosition(int pointerId) const;
    void Process(const PointerFrame& frame);
    void UpdateHover(PointerState& state, GameObject* hit, const PointerEventData& data);
    void Press(PointerState& state, GameObject* hit, const PointerEventData& data);
    void Move(PointerState& state, const PointerEventData& data);
    void Release(PointerState& state, GameObject* hit, const PointerEventData& data);

    std::map<int, PointerState> pointers;
    std::vector<PointerFrame> frames;               // kept between frames to avoid reallocation
    std::vector<Ref<GameObject>> chain;             // likewise: the hover chain being built
};

}  // namespace engine
