/*
 * Shows one technology as a node with two image layers and two labels, and lets the player buy it
 * by clicking. Refresh rebuilds the texts, sprites and colours from the definition, the manager's
 * levels and the coin count, while Update repaints the colours when the coins change. Pointer
 * events drive the tooltip and a scale animation whose targets are multiples of one captured
 * normal scale. A click takes the coins first and then asks the manager to raise the level,
 * because the manager handles no payment.
 */
#include "game/technology/TechnologyNodeUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/day/SceneCardCounter.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyTooltipUI.h"

namespace game {

void TechnologyNodeUI::DeclareFields(engine::FieldList<TechnologyNodeUI>& fields) {
    fields.Add("definition", &TechnologyNodeUI::definition)
        .Add("frameSprite", &TechnologyNodeUI::frameSprite)
        .Add("backgroundSprite", &TechnologyNodeUI::backgroundSprite)
        .Add("backgroundImage", &TechnologyNodeUI::backgroundImage)
        .Add("frameImage", &TechnologyNodeUI::frameImage)
        .Add("disabledFrameColor", &TechnologyNodeUI::disabledFrameColor)
        .Add("interactableFrameColor", &TechnologyNodeUI::interactableFrameColor)
        .Add("insufficientCoinsFrameColor", &TechnologyNodeUI::insufficientCoinsFrameColor)
        .Add("defaultBackgroundColor", &TechnologyNodeUI::defaultBackgroundColor)
        .Add("completedBackgroundColor", &TechnologyNodeUI::completedBackgroundColor)
        .Add("clickAnimationTarget", &TechnologyNodeUI::clickAnimationTarget)
        .Add("hoverScale", &TechnologyNodeUI::hoverScale).Above(0)
        .Add("pressedScale", &TechnologyNodeUI::pressedScale).Above(0)
        .Add("releaseOvershootScale", &TechnologyNodeUI::releaseOvershootScale).Above(0)
        .Add("hoverDuration", &TechnologyNodeUI::hoverDuration).AtLeast(0)
        .Add("exitDuration", &TechnologyNodeUI::exitDuration).AtLeast(0)
        .Add("pressDuration", &TechnologyNodeUI::pressDuration).AtLeast(0)
        .Add("releaseExpandDuration", &TechnologyNodeUI::releaseExpandDuration).AtLeast(0)
        .Add("releaseRestoreDuration", &TechnologyNodeUI::releaseRestoreDuration).AtLeast(0)
        .Add("nameText", &TechnologyNodeUI::nameText)
        .Add("priceText", &TechnologyNodeUI::priceText)
        .Add("manager", &TechnologyNodeUI::manager);
}

void TechnologyNodeUI::Awake() {
    nodeRect = Owner().GetComponent<engine::RectTransform>();
    // The target must be settled before CaptureNormalScale below, which does nothing without one.
    if (!clickAnimationTarget) {
        clickAnimationTarget = nodeRect;
    }
    SetUpLayers();
    for (engine::Text* label : Owner().GetComponentsInChildren<engine::Text>(true)) {
        // Labels let the pointer through, so the background layer beneath them receives it.
        label->raycastTarget = false;
    }
    if (!manager) {
        manager = GetScene().FindObjectOfType<TechnologyManager>(true);
    }
    CaptureNormalScale();
    Refresh();
}

// Replaces the node's own button and image with separate frame and background layers. Layers and
// labels already assigned are kept; the rest are looked up among the children by name.
void TechnologyNodeUI::SetUpLayers() {
    if (engine::Button* button = Owner().GetComponent<engine::Button>()) {
        button->SetEnabled(false);
    }
    if (engine::Image* image = Owner().GetComponent<engine::Image>()) {
        image->SetEnabled(false);
    }
    if (!backgroundImage) {
        backgroundImage = FindOrCreateLayer("Background");
    }
    if (!frameImage) {
        frameImage = FindOrCreateLayer("Frame");
    }
    if (engine::Image* frame = frameImage.Get()) {
        frame->raycastTarget = false;
    }
    // One image may serve as both layers. It then counts as the frame and keeps its raycast target
    // off.
    if (engine::Image* background = backgroundImage.Get(); background && background != frameImage.Get()) {
        background->raycastTarget = true;
    }
    OrderLayers();
    // Looks at direct children only, and the first one with the name decides: if it has no text
    // component the label stays empty.
    auto findLabel = [this](const char* childName) -> engine::Text* {
        for (engine::Transform* child : Owner().GetTransform().Children()) {
            if (child->Owner().Name() == childName) {
                return child->Owner().GetComponent<engine::Text>();
            }
        }
        return nullptr;
    };
    if (!nameText) {
        nameText = findLabel("Name");
    }
    if (!priceText) {
        priceText = findLabel("Num");
    }
}

engine::Image* TechnologyNodeUI::FindOrCreateLayer(const std::string& layerName) {
    for (engine::Transform* child : Owner().GetTransform().Children()) {
        engine::GameObject& layer = child->Owner();
        if (layer.Name() == layerName) {
            engine::Image* image = layer.GetComponent<engine::Image>();
            // A child that has the name but no image gets one, so no second child of that name is
            // created.
            return image ? image : &layer.AddComponent<engine::Image>();
        }
    }
    engine::GameObject& layer = GetScene().CreateObject(layerName, &Owner().GetTransform());
    // Anchors at opposite corners with no extra size make the layer fill the node and follow its
    // size.
    layer.AddComponent<engine::RectTransform>([](engine::RectTransform& rect) {
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    });
    // Keeps a layout group on the node from placing this layer as if it were content.
    layer.AddComponent<engine::LayoutElement>(
        [](engine::LayoutElement& element) { element.SetIgnoreLayout(true); });
    return &layer.AddComponent<engine::Image>();
}

void TechnologyNodeUI::OrderLayers() {
    // The frame has to move first. From the order x, y, background, frame, moving the background
    // to 1 and then the frame to 0 would leave the background at 2. Layers under another parent
    // are left where they are.
    if (engine::Image* frame = frameImage.Get();
        frame && frame->Owner().GetTransform().Parent() == &GetTransform()) {
        frame->Owner().GetTransform().SetSiblingIndex(0);
    }
    if (engine::Image* background = backgroundImage.Get();
        background && background != frameImage.Get() &&
        background->Owner().GetTransform().Parent() == &GetTransform()) {
        background->Owner().GetTransform().SetSiblingIndex(1);
    }
}

void TechnologyNodeUI::OnEnable() {
    Refresh();
}

void TechnologyNodeUI::Start() {
    Refresh();
}

// No exit or release event can be relied on once the node is disabled, so the pointer state is
// cleared and an unfinished animation is undone here. Otherwise the node could come back enlarged
// or still pressed.
void TechnologyNodeUI::OnDisable() {
    isPointerInside = false;
    isPointerPressed = false;
    scaleAnimation.Stop();
    // Without a captured scale there is nothing valid to restore, so the target is left alone.
    if (engine::RectTransform* target = clickAnimationTarget.Get(); target && normalScaleCached) {
        target->SetLocalScale(normalScale);
    }
    // The tooltip is shared, so it is hidden only while it belongs to this node.
    if (TechnologyTooltipUI* tooltip = TechnologyTooltipUI::Instance();
        tooltip && tooltip->CurrentOwner() == this) {
        tooltip->Hide(this);
    }
}

void TechnologyNodeUI::Bind(TechnologyManager* owner) {
    manager = owner;
    CaptureNormalScale();
    Refresh();
}

void TechnologyNodeUI::CaptureNormalScale() {
    // Awake and Bind both call this, in either order, and the first call that has a target wins.
    // Capturing again during a hover would compound the growth: a scale of 1.1 taken as normal
    // would grow to 1.21 on the next hover.
    if (normalScaleCached) {
        return;
    }
    if (const engine::RectTransform* target = clickAnimationTarget.Get()) {
        normalScale = target->LocalScale();
        normalScaleCached = true;
    }
}

void TechnologyNodeUI::Refresh() {
    RefreshTexts();
    RefreshImages();
    RefreshColors();
}

void TechnologyNodeUI::RefreshTexts() {
    if (engine::Text* label = nameText.Get()) {
        label->SetText(definition ? definition->DisplayName() : "");
    }
    if (engine::Text* label = priceText.Get()) {
        label->SetText(definition ? std::to_string(definition->UpgradeCoinCost()) : "");
    }
}

void TechnologyNodeUI::RefreshImages() {
    engine::Image* frame = frameImage.Get();
    engine::Image* background = backgroundImage.Get();
    if (frame) {
        frame->sprite = frameSprite;
    }
    // An image used for both layers keeps the frame sprite.
    if (background && background != frame) {
        background->sprite = backgroundSprite;
    }
    OrderLayers();
}

int TechnologyNodeUI::GetCurrentLevel() const {
    if (!definition) {
        return 0;
    }
    const TechnologyManager* owner = Manager();
    // Without a manager the node still shows the level a new game would start with.
    return owner ? owner->GetTechnologyLevel(definition) : definition->StartingLevel();
}

bool TechnologyNodeUI::IsPurchaseAvailable() const {
    TechnologyManager* owner = Manager();
    // Coins are left out on purpose of this answer, which covers the node, the manager's rules and
    // the canvas groups; HasEnoughCoins answers for the price.
    if (!IsActiveAndEnabled() || !owner || !definition || !owner->ArePrerequisitesSatisfied(definition) ||
        !owner->CanPurchase(definition)) {
        return false;
    }
    return engine::CanvasGroup::AllowsInteraction(Owner());
}

bool TechnologyNodeUI::CoinsSuffice(const TechnologyDefinition& definition) {
    int cost = definition.UpgradeCoinCost();
    // A free technology needs no counter. With a price, a missing counter counts as too few coins.
    if (cost <= 0) {
        return true;
    }
    const SceneCardCounter* counter = SceneCardCounter::Instance();
    return counter && counter->CanSpendCoins(cost);
}

bool TechnologyNodeUI::HasEnoughCoins() const {
    return definition && CoinsSuffice(*definition);
}

TechnologyNodeState TechnologyNodeUI::Evaluate(TechnologyManager& manager,
                                               const TechnologyDefinition& definition,
                                               bool interactionAllowed) {
    int level = manager.GetTechnologyLevel(&definition);
    // A limited technology is bought out at its highest level, such as 3 of 3, and stays so. An
    // infinite one is bought out only until the moon year changes.
    bool boughtOut = definition.HasLevelLimit() ? level >= definition.MaxLevel()
                                                : manager.HasPurchasedInfiniteTechnologyToday(&definition);
    // Tested before interaction, so a finished technology keeps its completed look even while the
    // node cannot be used.
    if (boughtOut) {
        return TechnologyNodeState::BoughtOut;
    }
    if (!interactionAllowed || !manager.ArePrerequisitesSatisfied(&definition) ||
        !manager.CanPurchase(&definition)) {
        return TechnologyNodeState::Unavailable;
    }
    return CoinsSuffice(definition) ? TechnologyNodeState::Affordable : TechnologyNodeState::TooExpensive;
}

TechnologyNodeState TechnologyNodeUI::State() const {
    TechnologyManager* owner = Manager();
    if (!owner || !definition) {
        return TechnologyNodeState::Unavailable;
    }
    return Evaluate(*owner, *definition,
                    IsActiveAndEnabled() && engine::CanvasGroup::AllowsInteraction(Owner()));
}

void TechnologyNodeUI::RefreshColors() {
    engine::Image* frame = frameImage.Get();
    engine::Image* background = backgroundImage.Get();
    // With a shared image only the frame colour is applied; otherwise the background colour would
    // overwrite it.
    if (background == frame) {
        background = nullptr;
    }
    engine::Color frameColor = disabledFrameColor;
    engine::Color backgroundColor = defaultBackgroundColor;
    switch (State()) {
        case TechnologyNodeState::BoughtOut:
            frameColor = interactableFrameColor;
            backgroundColor = completedBackgroundColor;
            break;
        case TechnologyNodeState::Affordable:
        case TechnologyNodeState::TooExpensive: {
            frameColor = HasEnoughCoins() ? interactableFrameColor : insufficientCoinsFrameColor;
            int level = GetCurrentLevel();
            // The definition is set here, because State gives Unavailable without one. Infinite
            // technologies keep the default background, having no highest level to measure
            // progress against or divide by.
            if (definition->HasLevelLimit() && level >= 1) {
                float t = std::clamp(static_cast<float>(level) / static_cast<float>(definition->MaxLevel()),
                                     0.0f, 1.0f);
                // Blends each channel from 1, not from the default background, towards the
                // completed colour. At level 1 of 4, t is 0.25, so a completed channel of 0.6
                // gives 1 - 0.4 * 0.25 = 0.9.
                auto blend = [t](float completed) { return 1.0f + (completed - 1.0f) * t; };
                const engine::Color& done = completedBackgroundColor;
                backgroundColor = {blend(done.r), blend(done.g), blend(done.b), blend(done.a)};
            }
            break;
        }
        case TechnologyNodeState::Unavailable:
            break;
    }
    if (frame) {
        frame->color = frameColor;
    }
    if (background) {
        background->color = backgroundColor;
    }
}

void TechnologyNodeUI::Update() {
    // Unscaled time keeps the animation running at its own pace when game time is slowed or
    // stopped.
    scaleAnimation.Advance(GetScene().GetTime().UnscaledDeltaTime());
    const SceneCardCounter* counter = SceneCardCounter::Instance();
    int coins = counter ? counter->CoinCount() : 0;
    // Coins are polled, and the colours are worked out again only when the count differs from the
    // last one seen. No counter reads as 0 coins.
    if (coins != lastKnownCoinCount) {
        lastKnownCoinCount = coins;
        RefreshColors();
    }
}

void TechnologyNodeUI::AnimateScaleTo(engine::Vec2 target, float duration) {
    scaleAnimation.Play(clickAnimationTarget.Get(), {{target, duration}});
}

void TechnologyNodeUI::ShowTooltip() {
    if (TechnologyTooltipUI* tooltip = TechnologyTooltipUI::Instance()) {
        tooltip->Show(this, definition, GetCurrentLevel(), nodeRect.Get());
    }
}

void TechnologyNodeUI::OnPointerEnter(const engine::PointerEventData&) {
    isPointerInside = true;
    ShowTooltip();
    // While the button is held, the pressed scale stays; OnPointerUp picks the final scale from
    // isPointerInside. The tooltip appears regardless, so locked technologies can be read too.
    if (!isPointerPressed) {
        AnimateScaleTo(NormalScaleTimes(hoverScale), hoverDuration);
    }
}

void TechnologyNodeUI::OnPointerExit(const engine::PointerEventData&) {
    isPointerInside = false;
    if (TechnologyTooltipUI* tooltip = TechnologyTooltipUI::Instance();
        tooltip && tooltip->CurrentOwner() == this) {
        tooltip->Hide(this);
    }
    if (!isPointerPressed) {
        AnimateScaleTo(normalScale, exitDuration);
    }
}

void TechnologyNodeUI::OnPointerDown(const engine::PointerEventData&) {
    // A refused press is not recorded, so the matching release plays no animation.
    if (!CanInteract()) {
        return;
    }
    isPointerPressed = true;
    AnimateScaleTo(NormalScaleTimes(pressedScale), pressDuration);
}

void TechnologyNodeUI::OnPointerUp(const engine::PointerEventData&) {
    if (!isPointerPressed) {
        return;
    }
    isPointerPressed = false;
    // Swells past the normal scale and then settles: at the hover scale if the pointer is still
    // inside, at the normal scale if it has left.
    scaleAnimation.Play(clickAnimationTarget.Get(),
                        {{NormalScaleTimes(releaseOvershootScale), releaseExpandDuration},
                         {NormalScaleTimes(isPointerInside ? hoverScale : 1.0f), releaseRestoreDuration}});
}

void TechnologyNodeUI::OnPointerClick(const engine::PointerEventData&) {
    // Asked again because the node's state can change between press and click.
    if (CanInteract()) {
        HandleClick();
    }
}

void TechnologyNodeUI::HandleClick() {
    TechnologyManager* owner = Manager();
    // This comes before any payment, since a purchase refused afterwards would not return the
    // coins.
    if (!owner || !definition || !owner->CanPurchase(definition)) {
        return;
    }
    int cost = definition->UpgradeCoinCost();
    if (cost > 0) {
        SceneCardCounter* counter = SceneCardCounter::Instance();
        if (!counter) {
            return;
        }
        // Recounts first, so that the payment and the refusal message below rest on current
        // numbers.
        counter->RefreshCounts();
        if (!counter->TrySpendCoins(cost)) {
            Refresh();
            // The node's tooltip is put up first and the refusal follows on it, with the price and
            // the coins held. The level is untouched.
            ShowTooltip();
            if (TechnologyTooltipUI* tooltip = TechnologyTooltipUI::Instance()) {
                tooltip->ShowPaymentRefused(this, cost, counter->CoinCount());
            }
            return;
        }
    }
    owner->TryPurchaseTechnology(definition);
    // The manager has already repainted the nodes it collected in Awake; this also covers a node
    // outside that list. The tooltip is shown again to carry the new level.
    Refresh();
    ShowTooltip();
}

}  // namespace game
