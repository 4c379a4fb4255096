/*
 * Turns mouse or touch input into one pointer state and shares it among all callers in a frame.
 * Read keeps the last result and calls Measure only when the scene or the frame number differs.
 */
#include "game/cards/CardPointer.h"

#include "engine/ui/EventSystem.h"

namespace game {

CardPointer CardPointer::Read(engine::Scene& scene) {
    // Every card asks every frame; the input and the UI under it only change between frames.
    static std::int64_t cachedScene = 0;
    static int cachedFrame = -1;
    static CardPointer cached;
    int frame = scene.GetTime().FrameCount();
    // Both keys are needed, as two scenes can be at the same frame number.
    if (cachedScene == scene.SceneId() && cachedFrame == frame) {
        return cached;
    }
    cachedScene = scene.SceneId();
    cachedFrame = frame;
    cached = Measure(scene);
    return cached;
}

CardPointer CardPointer::Measure(engine::Scene& scene) {
    const engine::Input& input = scene.GetInput();
    CardPointer pointer;
    pointer.touchCount = input.TouchCount();
    engine::EventSystem* events = engine::EventSystem::Current(scene);
    if (pointer.touchCount == 0) {
        pointer.overUi = events && events->IsPointerOverGameObject(-1);
        pointer.down = input.GetMouseButtonDown(0);
        pointer.held = input.GetMouseButton(0);
        pointer.up = input.GetMouseButtonUp(0);
        pointer.screenPosition = input.MousePosition();
        return pointer;
    }
    // With two or more fingers only the position and the UI test are filled in, from the first
    // touch. A second finger landing during a drag therefore ends held without an up.
    const engine::Touch& touch = input.GetTouch(0);
    pointer.screenPosition = touch.position;
    pointer.overUi = events && events->IsPointerOverGameObject(touch.fingerId);
    if (pointer.touchCount == 1) {
        using engine::TouchPhase;
        // The first frame of a touch is both down and held; its last is up but no longer held. A
        // cancelled touch counts as up too.
        pointer.down = touch.phase == TouchPhase::Began;
        pointer.held = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved ||
                       touch.phase == TouchPhase::Stationary;
        pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    }
    return pointer;
}

}  // namespace game
