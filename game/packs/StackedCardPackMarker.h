#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace game {

// Counts the unopened packs on the table: the game is not lost while one is left.
class StackedCardPackMarker : public engine::Component {
public:
    static int ActiveCount() { return activeCount; }
    static void SetActiveCount(int value) { activeCount = value; }
    static bool HasAnyActive() { return activeCount > 0; }

    static void DeclareFields(engine::FieldList<StackedCardPackMarker>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isRegistered = false;
    static inline int activeCount = 0;
};

}  // namespace game
