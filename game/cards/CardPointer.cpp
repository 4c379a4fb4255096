#include "game/cards/CardPointer.h"

namespace game {

CardPointer CardPointer::Read(engine::Scene& scene) {
    const engine::Input& input = scene.GetInput();
    CardPointer pointer;
    pointer.touchCount = input.TouchCount();
    if (pointer.touchCount == 0) {
        pointer.down = input.GetMouseButtonDown(0);
        pointer.held = input.GetMouseButton(0);
        pointer.up = input.GetMouseButtonUp(0);
        pointer.screenPosition = input.MousePosition();
        return pointer;
    }
    const engine::Touch& touch = input.GetTouch(0);
    pointer.screenPosition = touch.position;
    if (pointer.touchCount == 1) {
        using engine::TouchPhase;
        pointer.down = touch.phase == TouchPhase::Began;
        pointer.held = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved ||
                       touch.phase == TouchPhase::Stationary;
        pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    }
    return pointer;
}

}  // namespace game
