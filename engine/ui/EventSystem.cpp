/*
 * Turns touch or mouse input into UI events. Update brings the layouts up to date first, so that
 * hits are tested against current rectangles, then gathers the frame's pointers and processes them
 * one by one. For each pointer, hover changes come first, then press, movement, release and
 * scroll. The entry in `pointers` carries what is hovered, pressed and dragged from one frame to
 * the next, so a release reaches the object that took the press even when the pointer has since
 * left it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
constexpr int MousePointerId = -1;

// Calls `send` on every active and enabled component of the object that takes events of type H.
template <typename H, typename Send>
void SendTo(GameObject* object, const Send& send) {
    // Accepting null lets callers pass the result of a handler search or an emptied Ref without
    // checking it.
    if (!object) {
        return;
    }
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (auto* handler = dynamic_cast<H*>(component); handler && component->IsActiveAndEnabled()) {
            send(*handler);
        }
    }
}

template <typename H>
bool Handles(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<H*>(component.get()) && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor that takes events of type H.
template <typename H>
GameObject* HandlerFor(GameObject* object) {
    // An object whose handlers are all disabled or inactive is passed over, and the search goes on
    // to its parent.
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        if (Handles<H>(t->Owner())) {
            return &t->Owner();
        }
    }
    return nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [object](const Ref<GameObject>& r) { return r.Get() == object; });
}
}  // namespace

EventSystem* EventSystem::Current(Scene& scene) {
    // Systems are listed in the order they were enabled, so when the front one is disabled the
    // next takes over.
    const std::vector<EventSystem*>& systems = scene.Service<UiWorld>().eventSystems;
    return systems.empty() ? nullptr : systems.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    std::optional<Vec2> position = PointerPosition(pointerId);
    return position && GetScene().Service<UiWorld>().PointerHit(*position) != nullptr;
}

void EventSystem::OnEnable() {
    GetScene().Service<UiWorld>().eventSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(GetScene().Service<UiWorld>().eventSystems, this);
    // Presses and drags in progress are dropped here without up, exit or end-drag events.
    pointers.clear();
}

void EventSystem::Update() {
    if (Current(GetScene()) != this) {
        return;
    }
    GetScene().Service<UiWorld>().RebuildLayouts();
    ReadPointers();
    for (const PointerFrame& frame : frames) {
        Process(frame);
    }
}

void EventSystem::ReadPointers() {
    const Input& input = GetScene().GetInput();
    frames.clear();
    // Stays empty when there are no touches, which makes it unequal to every finger id in the loop
    // below.
    std::optional<int> activeFinger;
    if (input.TouchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        activeFinger = touch.fingerId;
        PointerFrame& frame = frames.emplace_back();
        frame.id = touch.fingerId;
        frame.position = touch.position;
        frame.pressed = touch.phase == TouchPhase::Began;
        // A cancelled touch also counts as released, so the press ends with an up event; the
        // separate flag then keeps it from becoming a click.
        frame.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
        frame.cancelled = touch.phase == TouchPhase::Cancelled;
    } else {
        // The frame keeps its default id of -1, which is the mouse's id.
        PointerFrame& frame = frames.emplace_back();
        frame.position = input.MousePosition();
        frame.pressed = input.GetMouseButtonDown(0);
        frame.released = input.GetMouseButtonUp(0);
        frame.scroll = input.MouseScrollDelta();
    }
    // A finger that is no longer the one followed lets go where it was last seen.
    for (const auto& [id, state] : pointers) {
        // The mouse is exempt, so its state outlasts a touch. For a followed finger 3 replaced by
        // finger 5, the frames are 5 as read, then 3 as released and cancelled at its last
        // position, with no scroll.
        if (id != MousePointerId && id != activeFinger) {
            frames.push_back({id, state.position, false, true, true, 0.0f});
        }
    }
}

std::optional<Vec2> EventSystem::PointerPosition(int pointerId) const {
    const Input& input = GetScene().GetInput();
    if (pointerId == MousePointerId) {
        return input.MousePosition();
    }
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == pointerId) {
            return touch.position;
        }
    }
    return std::nullopt;
}

void EventSystem::Process(const PointerFrame& frame) {
    PointerState& state = pointers[frame.id];
    PointerEventData data;
    data.pointerId = frame.id;
    data.position = frame.position;
    // A pointer seen for the first time has no earlier position, so its delta is zero rather than
    // a jump from the origin.
    data.delta = state.seen ? frame.position - state.position : Vec2{};
    // Press stores the new position in the state only later, so a pressing frame has to supply its
    // own here.
    data.pressPosition = frame.pressed ? frame.position : state.pressPosition;
    data.scrollDelta = frame.scroll;
    state.position = frame.position;
    state.seen = true;

    const Graphic* graphic = GetScene().Service<UiWorld>().PointerHit(frame.position);
    GameObject* hit = graphic ? &graphic->Owner() : nullptr;
    UpdateHover(state, hit, data);
    if (frame.pressed) {
        Press(state, hit, data);
    }
    if (state.held) {
        Move(state, data);
    }
    // A press and release in the same frame both take effect, since Press has already set `held`.
    // A release whose press was not seen here is ignored.
    if (frame.released && state.held) {
        state.eligibleForClick = state.eligibleForClick && !frame.cancelled;
        Release(state, hit, data);
    }
    if (frame.scroll != 0.0f) {
        SendTo<IScrollHandler>(HandlerFor<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    if (frame.released && frame.id != MousePointerId) {
        // A lifted finger hovers nothing any more.
        UpdateHover(state, nullptr, data);
        // Must come last, because `state` refers into the map and dangles after the erase. A later
        // touch reusing this id starts with fresh state.
        pointers.erase(frame.id);
    }
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hit, const PointerEventData& data) {
    chain.clear();
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        chain.emplace_back(&t->Owner());
    }
    if (chain == state.hovered) {
        return;  // still over the same objects: nobody enters or leaves
    }
    // The new chain is stored before any handler runs, and exits are sent before enters. When the
    // pointer moves from one child to its sibling, their shared parent is in both chains and gets
    // neither event.
    std::vector<Ref<GameObject>> previous = std::move(state.hovered);
    state.hovered = chain;
    for (const Ref<GameObject>& left : previous) {
        if (left && !Contains(chain, left.Get())) {
            SendTo<IPointerExitHandler>(left.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
    for (const Ref<GameObject>& entered : chain) {
        if (entered && !Contains(previous, entered.Get())) {
            SendTo<IPointerEnterHandler>(entered.Get(),
                                         [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

void EventSystem::Press(PointerState& state, GameObject* hit, const PointerEventData& data) {
    state.held = true;
    state.pressPosition = data.position;
    state.eligibleForClick = true;
    state.dragging = false;
    GameObject* down = HandlerFor<IPointerDownHandler>(hit);
    SendTo<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Falling back to the click handler lets an object that takes only clicks be pressed. If a
    // child takes the down event and only its parent takes clicks, the child is the pressed object
    // and Release sends no click.
    state.press = down ? down : HandlerFor<IPointerClickHandler>(hit);
    // The drag target is looked up separately from the pressed object, so it may be an ancestor of
    // it. It hears of the possible drag at once, before the threshold is reached.
    state.drag = HandlerFor<IDragHandler>(hit);
    SendTo<IInitializePotentialDragHandler>(
        state.drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerState& state, const PointerEventData& data) {
    // The distance is measured from the press position, not from the last frame, so slow movement
    // adds up. With a threshold of 10, an offset of (6, 8) has length 10 and begins the drag.
    if (state.drag && !state.dragging && (data.position - state.pressPosition).Magnitude() >= dragThreshold) {
        state.dragging = true;
        state.eligibleForClick = false;
        SendTo<IBeginDragHandler>(state.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The pressed control lets go when something else takes the drag (a button in a scroll view).
        if (state.press != state.drag) {
            SendTo<IPointerUpHandler>(state.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            state.press = nullptr;
        }
    }
    // The frame that begins a drag also sends its first OnDrag, as `dragging` was set just above.
    // A pointer that rests sends none.
    if (state.dragging && data.delta != Vec2{}) {
        SendTo<IDragHandler>(state.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerState& state, GameObject* hit, const PointerEventData& data) {
    GameObject* pressed = state.press.Get();
    SendTo<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click handler found under the pointer now must be the pressed object, so releasing
    // elsewhere gives no click. `pressed` is null if another object took the drag, which rules out
    // both the up event and the click.
    if (pressed && state.eligibleForClick && HandlerFor<IPointerClickHandler>(hit) == pressed) {
        SendTo<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (state.dragging) {
        SendTo<IEndDragHandler>(state.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // The state is reset only after the handlers have run, since the end-drag event still needs
    // `dragging` and `drag`.
    state.held = false;
    state.dragging = false;
    state.press = nullptr;
    state.drag = nullptr;
}

}  // namespace engine
