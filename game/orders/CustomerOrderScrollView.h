#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routines.h"
#include "engine/data/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace game {

// Sets up the order list's scroll rectangle (vertical, clamped, gliding) and scrolls it back to the top
// whenever the list of customers changes.
class CustomerOrderScrollView : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Scrollbar> verticalScrollbar;
    float scrollSensitivity = 30.0f;  // canvas units per wheel step; at least 1
    bool alwaysShowScrollbar = true;

    static void DeclareFields(engine::FieldList<CustomerOrderScrollView>& fields);

    // At the end of this frame: lays the list out again, stops any glide and shows its top.
    void RefreshAndMoveToTop();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ConfigureScrollRect();

    engine::Routines::Handle refreshRoutine = 0;
};

}  // namespace game
