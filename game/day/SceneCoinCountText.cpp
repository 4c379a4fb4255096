/*
 * Copies the coin count of a SceneCardCounter into a text label. OnEnable and Update both go
 * through Refresh, which looks up a missing label or counter again each time, so a counter that
 * wakes later is still found.
 */
#include "game/day/SceneCoinCountText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"

namespace game {

void SceneCoinCountText::DeclareFields(engine::FieldList<SceneCoinCountText>& fields) {
    fields.Add("targetText", &SceneCoinCountText::targetText)
        .Add("textFormat", &SceneCoinCountText::textFormat)
        .Add("cardCounter", &SceneCoinCountText::cardCounter);
}

void SceneCoinCountText::SetTargetText(engine::Text* label) {
    targetText = label;
    Refresh(true);
}

void SceneCoinCountText::SetTextFormat(const std::string& format) {
    textFormat = format.empty() ? "{0}" : format;
    Refresh(true);
}

void SceneCoinCountText::OnEnable() {
    Refresh(false);
}

void SceneCoinCountText::Update() {
    Refresh(false);
}

void SceneCoinCountText::Refresh(bool force) {
    if (!targetText) {
        targetText = Owner().GetComponent<engine::Text>();
    }
    if (!cardCounter) {
        cardCounter = SceneCardCounter::Instance();
    }
    if (!targetText || !cardCounter) {
        return;
    }
    int coins = cardCounter->CoinCount();
    // The start value INT_MIN makes the first refresh write. A new label or format needs force,
    // since the count itself may be unchanged.
    if (force || coins != lastDisplayedCoinCount) {
        lastDisplayedCoinCount = coins;
        targetText->SetText(engine::FormatText(textFormat, {static_cast<double>(coins)}));
    }
}

}  // namespace game
