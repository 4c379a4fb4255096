#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardDefinition.h"

namespace game {

class CardDraggable;

// The one information box of the game screen: what the pointer is over, or a standing text when
// nothing is. Only the owner that showed a text can hide it. A description longer than its box
// scrolls by itself, on real time.
class HoverInfoPanel : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> descriptionViewport;
    float scrollDelay = 1.0f;
    float scrollSpeed = 30.0f;
    float scrollEndPause = 1.0f;
    std::string stackTitle = "卡牌堆";
    const CardDefinition* burgerBottomBread = nullptr;
    const CardDefinition* burgerTopBread = nullptr;
    std::string burgerTitle = "汉堡";

    static HoverInfoPanel* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<HoverInfoPanel>& fields);

    // The stack's name, which is also its sale tag.
    bool TryGetStackProductName(const std::vector<CardDraggable*>& cards, std::string& productName) const;
    bool IsBurgerStack(const CardDefinition* bottomDefinition, const CardDefinition* topDefinition) const;
    const std::string& StackTitle() const;
    const std::string& BurgerTitle() const;

    void Show(const engine::Object* owner, const std::string& title, const std::string& description);
    void Hide(const engine::Object* owner);
    void SetFallback(const engine::Object* owner, const std::string& title, const std::string& description);
    void ClearFallback(const engine::Object* owner);

    // Who is shown and hovered, for tests and the control protocol.
    const engine::Object* DisplayedOwner() const { return displayedOwner.Get(); }
    float ScrollOffset() const { return currentScrollOffset; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyContent(const engine::Object* owner, const std::string& title, const std::string& description);
    // The standing text when there is one, else nothing.
    void ShowStandingText();
    void ClearText();
    void ResetScroll();
    void KeepVisible();
    void UpdateDescriptionScroll(float deltaTime);
    void ApplyScrollPosition();
    void ResolveScrollReferences();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<const engine::Object> fallbackOwner;
    std::string fallbackTitle;
    std::string fallbackDescription;
    engine::Ref<const engine::Object> displayedOwner;
    engine::Ref<const engine::Object> currentOwner;
    engine::Ref<engine::RectTransform> descriptionRect;
    engine::Vec2 descriptionStartPosition;
    bool descriptionStartPositionCached = false;
    float currentHoverTime = 0.0f;
    float currentScrollOffset = 0.0f;
    float currentEndPauseTime = 0.0f;
    engine::Event<>::Handle drawSubscription = 0;

    static inline HoverInfoPanel* instance = nullptr;
};

}  // namespace game
