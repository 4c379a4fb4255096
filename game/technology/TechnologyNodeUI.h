#pragma once

#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/technology/ScaleTween.h"

namespace game {

class TechnologyDefinition;
class TechnologyManager;

// How a technology stands for the player, which its node's colours show.
enum class TechnologyNodeState { BoughtOut, Affordable, TooExpensive, Unavailable };

// One technology on the technology screen: its name and price, a frame and a background coloured by
// its state (bought out, affordable, too expensive, not yet available), the tooltip while hovered, short
// scale animations under the pointer, and the purchase on a click.
class TechnologyNodeUI : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
public:
    const TechnologyDefinition* definition = nullptr;
    std::string frameSprite;
    std::string backgroundSprite;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> frameImage;
    engine::Color disabledFrameColor{70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};
    engine::Color interactableFrameColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color insufficientCoinsFrameColor{200.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};
    engine::Color defaultBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color completedBackgroundColor{95.0f / 255.0f, 185.0f / 255.0f, 120.0f / 255.0f, 1.0f};
    engine::Ref<engine::RectTransform> clickAnimationTarget;  // empty: the node's own rectangle
    float hoverScale = 1.08f;
    float pressedScale = 0.92f;
    float releaseOvershootScale = 1.15f;
    float hoverDuration = 0.08f;
    float exitDuration = 0.1f;
    float pressDuration = 0.06f;
    float releaseExpandDuration = 0.08f;
    float releaseRestoreDuration = 0.12f;
    engine::Ref<engine::Text> nameText;   // empty: the child "Name"
    engine::Ref<engine::Text> priceText;  // empty: the child "Num"
    engine::Ref<TechnologyManager> manager;

    static void DeclareFields(engine::FieldList<TechnologyNodeUI>& fields);

    const TechnologyDefinition* Definition() const { return definition; }
    // Takes the manager that owns the levels and refreshes.
    void Bind(TechnologyManager* owner);
    // Texts, images and colours again.
    void Refresh();
    int GetCurrentLevel() const;
    // Whether the manager would sell it now and nothing above the node forbids interaction.
    bool IsPurchaseAvailable() const;
    bool HasEnoughCoins() const;
    bool CanInteract() const { return IsPurchaseAvailable() && HasEnoughCoins(); }
    TechnologyNodeState State() const;
    // A technology's state: bought out at its highest level (or, infinite, bought today), unavailable when
    // the manager would not sell it or `interactionAllowed` is false, else affordable or too expensive.
    static TechnologyNodeState Evaluate(TechnologyManager& manager, const TechnologyDefinition& definition,
                                        bool interactionAllowed);
    // Whether the scene's coins pay the technology's price.
    static bool CoinsSuffice(const TechnologyDefinition& definition);

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The two image layers, found or made, with the frame behind the background.
    void SetUpLayers();
    engine::Image* FindOrCreateLayer(const std::string& layerName);
    void OrderLayers();
    void CaptureNormalScale();
    void RefreshTexts();
    void RefreshImages();
    void RefreshColors();
    void AnimateScaleTo(engine::Vec2 target, float duration);
    engine::Vec2 NormalScaleTimes(float factor) const { return normalScale * factor; }
    void ShowTooltip();
    // Buys one level, all or nothing: the coins are taken whole before the level rises.
    void HandleClick();
    TechnologyManager* Manager() const { return manager.Get(); }

    engine::Ref<engine::RectTransform> nodeRect;
    ScaleTween scaleAnimation;
    engine::Vec2 normalScale{1.0f, 1.0f};
    bool normalScaleCached = false;
    bool isPointerInside = false;
    bool isPointerPressed = false;
    int lastKnownCoinCount = INT_MIN;
};

}  // namespace game
