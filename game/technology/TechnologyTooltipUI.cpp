/*
 * Fills, places and animates one tooltip, reached through a static instance. Show writes the texts
 * first, then lays the box out at full size and places it, and only then starts the animation,
 * because the measured height decides which side of the node it goes on. Update carries the fade
 * and growth on until showDuration has passed. currentOwner ties the content to one node, so a
 * refusal or a Hide coming from a different node leaves it alone.
 */
#include "game/technology/TechnologyTooltipUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyNodeUI.h"

namespace game {

void TechnologyTooltipUI::DeclareFields(engine::FieldList<TechnologyTooltipUI>& fields) {
    fields.Add("tooltipRect", &TechnologyTooltipUI::tooltipRect)
        .Add("canvasGroup", &TechnologyTooltipUI::canvasGroup)
        .Add("nameText", &TechnologyTooltipUI::nameText)
        .Add("levelText", &TechnologyTooltipUI::levelText)
        .Add("descriptionText", &TechnologyTooltipUI::descriptionText)
        .Add("priceText", &TechnologyTooltipUI::priceText)
        .Add("statusText", &TechnologyTooltipUI::statusText)
        .Add("iconImage", &TechnologyTooltipUI::iconImage)
        .Add("hideIconWhenMissing", &TechnologyTooltipUI::hideIconWhenMissing)
        .Add("preserveIconAspect", &TechnologyTooltipUI::preserveIconAspect)
        .Add("positionOffset", &TechnologyTooltipUI::positionOffset)
        .Add("keepInsideCanvas", &TechnologyTooltipUI::keepInsideCanvas)
        .Add("showDuration", &TechnologyTooltipUI::showDuration).AtLeast(0)
        .Add("startScale", &TechnologyTooltipUI::startScale).AtLeast(0)
        .Add("levelTextFormat", &TechnologyTooltipUI::levelTextFormat)
        .Add("infiniteLevelTextFormat", &TechnologyTooltipUI::infiniteLevelTextFormat)
        .Add("paymentRefusedFormat", &TechnologyTooltipUI::paymentRefusedFormat);
}

void TechnologyTooltipUI::Awake() {
    if (instance && instance != this) {
        engine::Log::Warning("场景中存在多个 TechnologyTooltipUI。", this);
    }
    // With several tooltips the last one to wake is the one Instance() returns.
    instance = this;
    if (!tooltipRect) {
        tooltipRect = Owner().GetComponent<engine::RectTransform>();
    }
    if (!canvasGroup) {
        canvasGroup = Owner().GetComponent<engine::CanvasGroup>();
    }
    if (engine::RectTransform* box = tooltipRect.Get()) {
        // Read before anything here writes a scale: Show measures at this size, and both Hide and
        // the end of the animation return to it.
        originalScale = box->LocalScale();
        box->SetPivot({0.5f, 0.0f});
    }
    // Hiding works through the alpha and leaves the object active.
    SetShown(0.0f, originalScale);
}

void TechnologyTooltipUI::OnDestroy() {
    animating = false;
    // A tooltip that was replaced as the instance must not clear the pointer to its successor.
    if (instance == this) {
        instance = nullptr;
    }
}

// Both pointer flags stay off even at full alpha, so a box lying over a node does not take the
// hover from it.
void TechnologyTooltipUI::SetShown(float alpha, engine::Vec2 scale) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = alpha;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (engine::RectTransform* box = tooltipRect.Get()) {
        box->SetLocalScale(scale);
    }
}

// A null definition changes nothing: the previous content and owner stay.
void TechnologyTooltipUI::Show(const TechnologyNodeUI* owner, const TechnologyDefinition* definition,
                               int currentLevel, const engine::RectTransform* nodeRect) {
    if (!definition) {
        return;
    }
    engine::CanvasGroup* group = canvasGroup.Get();
    // Decided before currentOwner is overwritten. A repeated Show from the same owner with the box
    // already partly visible refreshes the content and jumps to the full size instead of starting
    // the animation again.
    bool appear = owner != currentOwner.Get() || !group || group->alpha <= 0.0f;
    currentOwner = owner;
    FillContent(*definition, currentLevel);
    if (engine::RectTransform* box = tooltipRect.Get()) {
        box->SetLocalScale(originalScale);  // placed by its full size, whatever an animation left
        box->GetTransform().SetAsLastSibling();
        // The texts have just changed, so without a rebuild here Place would measure the box by
        // its old content.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
        if (nodeRect) {
            Place(*nodeRect);
        }
    }
    // A zero showDuration shows the box at once, which also keeps Update from dividing by zero.
    if (appear && showDuration > 0.0f && tooltipRect && group) {
        animating = true;
        elapsed = 0.0f;
        SetShown(0.0f, {startScale, startScale});
        return;
    }
    animating = false;
    SetShown(1.0f, originalScale);
}

// Call it after Show for the same owner: a different owner is ignored, and the next Show clears
// the message again.
void TechnologyTooltipUI::ShowPaymentRefused(const TechnologyNodeUI* owner, int price, int coins) {
    engine::Text* label = statusText.Get();
    if (!label || owner != currentOwner.Get()) {
        return;
    }
    label->SetText(
        engine::FormatText(paymentRefusedFormat, {static_cast<double>(price), static_cast<double>(coins)}));
    label->Owner().SetActive(true);
}

void TechnologyTooltipUI::Hide(const TechnologyNodeUI* owner) {
    // With no current owner any caller gets through, and the hidden state is simply set again.
    if (currentOwner && currentOwner.Get() != owner) {
        return;
    }
    currentOwner = nullptr;
    animating = false;
    SetShown(0.0f, originalScale);
}

void TechnologyTooltipUI::Update() {
    if (!animating) {
        return;
    }
    elapsed += GetScene().GetTime().UnscaledDeltaTime();
    float p = std::clamp(elapsed / showDuration, 0.0f, 1.0f);
    // Smoothstep, slow at both ends. With startScale 0.75, a quarter of the time gives eased 0.156
    // and scale 0.789; half the time gives 0.5 and 0.875.
    float eased = p * p * (3.0f - 2.0f * p);
    float scale = startScale + eased * (1.0f - startScale);
    SetShown(std::clamp(eased, 0.0f, 1.0f), {scale, scale});
    if (elapsed >= showDuration) {
        animating = false;
        SetShown(1.0f, originalScale);
    }
}

void TechnologyTooltipUI::FillContent(const TechnologyDefinition& definition, int currentLevel) {
    // A refusal belongs to one attempt, so new content starts without it; ShowPaymentRefused turns
    // the label's object on again.
    if (engine::Text* label = statusText.Get()) {
        label->SetText("");
        label->Owner().SetActive(false);
    }
    if (engine::Image* icon = iconImage.Get()) {
        const std::string& sprite = definition.TooltipIcon();
        icon->sprite = sprite;
        icon->preserveAspect = preserveIconAspect;
        // Without a sprite the image is not drawn in either case; hideIconWhenMissing decides
        // whether its object is switched off as well.
        icon->SetEnabled(!sprite.empty());
        icon->Owner().SetActive(!(hideIconWhenMissing && sprite.empty()));
    }
    if (engine::Text* label = nameText.Get()) {
        label->SetText(definition.DisplayName());
    }
    if (engine::Text* label = descriptionText.Get()) {
        label->SetText(definition.Description());
    }
    if (engine::Text* label = priceText.Get()) {
        label->SetText(std::to_string(definition.UpgradeCoinCost()));
    }
    if (engine::Text* label = levelText.Get()) {
        double level = currentLevel;
        label->SetText(
            definition.HasLevelLimit()
                ? engine::FormatText(levelTextFormat, {level, static_cast<double>(definition.MaxLevel())})
                : engine::FormatText(infiniteLevelTextFormat, {level}));
    }
}

void TechnologyTooltipUI::Place(const engine::RectTransform& node) {
    engine::RectTransform* box = tooltipRect.Get();
    const engine::Canvas* canvas = engine::Canvas::RootOf(Owner());
    const engine::RectTransform* parent = box ? box->ParentRect() : nullptr;
    if (!box || !canvas || !parent) {
        return;
    }
    engine::Rect canvasRect = canvas->CanvasRect();
    engine::Rect nodeRect = node.GetRect();
    float centerX = nodeRect.x + nodeRect.width * 0.5f;
    float gap = std::max(positionOffset.y, 0.0f);
    float height = box->GetRect().height;
    // The box goes above only if it fits there with its gap. With the canvas top at 1080, a height
    // of 150 and a gap of 20, a node top at 900 leaves 180 of the 170 needed, so it goes above; a
    // node top at 920 leaves 160, so it goes below.
    bool above = canvasRect.YMax() - nodeRect.YMax() >= height + gap;
    // The pivot sits on the edge facing the node, so the point below needs only the gap and not
    // the box's height.
    box->SetPivot(above ? engine::Vec2{0.5f, 0.0f} : engine::Vec2{0.5f, 1.0f});
    engine::Vec2 point{centerX + positionOffset.x, above ? nodeRect.YMax() + gap : nodeRect.y - gap};
    if (keepInsideCanvas) {
        engine::Vec2 size = box->GetRect().Size();
        // The limits keep the whole box inside: on a canvas from 0 to 1920, a 300 wide box with
        // pivot 0.5 may have x from 150 to 1770. std::clamp needs its upper limit not below the
        // lower one, which the inner max ensures for a box larger than the canvas; such a box is
        // aligned to the left edge, and likewise to the bottom one.
        point.x = std::clamp(point.x, canvasRect.x + size.x * box->Pivot().x,
                             std::max(canvasRect.x + size.x * box->Pivot().x,
                                      canvasRect.XMax() - size.x * (1.0f - box->Pivot().x)));
        point.y = std::clamp(point.y, canvasRect.y + size.y * box->Pivot().y,
                             std::max(canvasRect.y + size.y * box->Pivot().y,
                                      canvasRect.YMax() - size.y * (1.0f - box->Pivot().y)));
    }
    engine::Rect parentRect = parent->GetRect();
    // With both anchors in the parent's lower left corner, the anchored position is the offset
    // from that corner. A point at (400, 300) in a parent starting at (100, 50) becomes (300,
    // 250).
    box->SetAnchorMin({0.0f, 0.0f});
    box->SetAnchorMax({0.0f, 0.0f});
    box->SetAnchoredPosition(point - parentRect.Min());
}

}  // namespace game
