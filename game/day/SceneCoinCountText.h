#pragma once

#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"
#include "game/day/SceneCardCounter.h"

namespace game {

// A label that shows the scene's coin count, rewritten only when the count changes.
class SceneCoinCountText : public engine::Component {
public:
    engine::Ref<engine::Text> targetText;
    std::string textFormat = "{0}";
    engine::Ref<SceneCardCounter> cardCounter;

    static void DeclareFields(engine::FieldList<SceneCoinCountText>& fields);

    // Shows the count on another label from now on.
    void SetTargetText(engine::Text* label);
    // Shows the count with another format; an empty one shows the bare number.
    void SetTextFormat(const std::string& format);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh(bool force);

    int lastDisplayedCoinCount = INT_MIN;
};

}  // namespace game
