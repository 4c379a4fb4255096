#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Helpers of the order panel's nested, collapsible rows: settling their automatic layouts after rows are
// added, removed, opened or closed, and the look of a row's open/close toggle.
class CustomerOrderLayoutUtility {
public:
    static constexpr int MaximumRebuildLevels = 12;

    // Lays out the rectangle and its parent rectangles, at most MaximumRebuildLevels of them, now.
    static void RebuildFrom(engine::RectTransform* source);
    // Replaces a pending rebuild by one from the owner's rectangle one frame from now (active owners only).
    static void ScheduleLayoutRefresh(engine::Component& owner, engine::Routines::Handle& pending);
    // The toggle is shown and usable exactly when there are rows to open; its image shows the state's sprite.
    static void ApplyToggle(engine::Button* toggleButton, engine::Image* toggleButtonImage,
                            const std::string& expandedButtonSprite, const std::string& collapsedButtonSprite,
                            bool hasChildRows, bool expanded);
    // The image a toggle shows its state on: the given one, else the button's target or own image.
    static engine::Image* ResolveToggleImage(engine::Button* toggleButton, engine::Image* toggleButtonImage);
};

}  // namespace game
