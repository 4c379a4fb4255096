#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"
#include "game/orders/CustomerOrderContentDefinition.h"

namespace game {

// One card of a burger in the order panel, with a dotted line under it.
class CustomerOrderContentItemUI : public engine::Component {
public:
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::GameObject> dottedSeparator;

    static void DeclareFields(engine::FieldList<CustomerOrderContentItemUI>& fields);

    // Shows the content's card name (empty without content).
    void Bind(const CustomerOrderContentDefinition* content);
    void SetSeparatorVisible(bool visible);
    // Greys the name once delivered; otherwise it has its authored colour.
    void SetCompleted(bool completed, engine::Color completedColor);

private:
    // Remembers the label's authored colour the first time it is needed.
    void CacheNormalColor();

    engine::Color normalTextColor;
    bool hasCachedNormalColor = false;
};

}  // namespace game
