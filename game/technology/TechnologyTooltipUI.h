#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class TechnologyDefinition;
class TechnologyNodeUI;

// The one tooltip of the technology screen: name, level, description, price and icon of the hovered
// node's technology, above the node (below it near the top edge), appearing with a short grow and fade
// on real time. It never blocks the pointer.
class TechnologyTooltipUI : public engine::Component {
public:
    engine::Ref<engine::RectTransform> tooltipRect;  // empty: its own
    engine::Ref<engine::CanvasGroup> canvasGroup;    // empty: its own
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> statusText;  // why the last purchase was refused
    engine::Ref<engine::Image> iconImage;
    bool hideIconWhenMissing = true;
    bool preserveIconAspect = true;
    engine::Vec2 positionOffset{0.0f, 20.0f};  // x: shift; y: gap to the node (negative counts as 0)
    bool keepInsideCanvas = true;
    float showDuration = 0.18f;
    float startScale = 0.75f;
    std::string levelTextFormat = "{0} / {1}";                              // current level, highest level
    std::string infiniteLevelTextFormat = "{0} / ∞";                        // current level
    std::string paymentRefusedFormat = "金币不足：需要{0}枚，现有{1}枚。";  // price, coins owned

    static TechnologyTooltipUI* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<TechnologyTooltipUI>& fields);

    // Shows a technology for a node; the appear animation plays for a new owner or from invisible.
    void Show(const TechnologyNodeUI* owner, const TechnologyDefinition* definition, int currentLevel,
              const engine::RectTransform* nodeRect);
    // Says, under the owner's content, that its price could not be paid.
    void ShowPaymentRefused(const TechnologyNodeUI* owner, int price, int coins);
    // Hides it, unless another node owns it.
    void Hide(const TechnologyNodeUI* owner);
    const TechnologyNodeUI* CurrentOwner() const { return currentOwner.Get(); }
    bool IsAnimating() const { return animating; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillContent(const TechnologyDefinition& definition, int currentLevel);
    void Place(const engine::RectTransform& node);
    void SetShown(float alpha, engine::Vec2 scale);

    engine::Ref<const TechnologyNodeUI> currentOwner;
    engine::Vec2 originalScale{1.0f, 1.0f};
    bool animating = false;
    float elapsed = 0.0f;

    static inline TechnologyTooltipUI* instance = nullptr;
};

}  // namespace game
