/*
 * Shows the title and description of whatever is hovered, or a standing fallback text when nothing
 * is, and scrolls descriptions too long for their viewport. Show and Hide manage the hovered
 * owner, SetFallback and ClearFallback the standing one, and ApplyContent records whose text is on
 * display. LateUpdate returns to the standing text when no hovered owner is left and advances the
 * scroll. One shared instance is claimed in Awake and given up when the panel is disabled.
 */
#include "game/orders/HoverInfoPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/ui/UiWorld.h"
#include "game/common/SingleInstance.h"
#include "game/orders/StackNaming.h"

namespace game {

namespace {
const std::string DefaultStackTitle = "卡牌堆";
const std::string DefaultBurgerTitle = "汉堡";
}  // namespace

void HoverInfoPanel::DeclareFields(engine::FieldList<HoverInfoPanel>& fields) {
    fields.Add("titleText", &HoverInfoPanel::titleText)
        .Add("descriptionText", &HoverInfoPanel::descriptionText)
        .Add("descriptionViewport", &HoverInfoPanel::descriptionViewport)
        .Add("scrollDelay", &HoverInfoPanel::scrollDelay).AtLeast(0)
        .Add("scrollSpeed", &HoverInfoPanel::scrollSpeed).AtLeast(0)
        .Add("scrollEndPause", &HoverInfoPanel::scrollEndPause).AtLeast(0)
        .Add("stackTitle", &HoverInfoPanel::stackTitle)
        .Add("burgerBottomBread", &HoverInfoPanel::burgerBottomBread)
        .Add("burgerTopBread", &HoverInfoPanel::burgerTopBread)
        .Add("burgerTitle", &HoverInfoPanel::burgerTitle);
}

bool HoverInfoPanel::TryGetStackProductName(const std::vector<CardDraggable*>& cards,
                                            std::string& productName) const {
    // Passes the titles through BurgerTitle() and StackTitle(), so blank authored titles are
    // already replaced by the defaults.
    return StackNaming::TryGetStackProductName(cards, burgerBottomBread, burgerTopBread, BurgerTitle(),
                                               StackTitle(), productName);
}

bool HoverInfoPanel::IsBurgerStack(const CardDefinition* bottomDefinition,
                                   const CardDefinition* topDefinition) const {
    return StackNaming::IsBurgerStack(bottomDefinition, topDefinition, burgerBottomBread, burgerTopBread);
}

// Returns a reference to either the field or the constant above, never to a temporary, so no text
// is copied.
const std::string& HoverInfoPanel::StackTitle() const {
    return engine::IsBlank(stackTitle) ? DefaultStackTitle : stackTitle;
}

const std::string& HoverInfoPanel::BurgerTitle() const {
    return engine::IsBlank(burgerTitle) ? DefaultBurgerTitle : burgerTitle;
}

void HoverInfoPanel::Show(const engine::Object* owner, const std::string& title,
                          const std::string& description) {
    if (!owner) {
        return;
    }
    // The latest caller takes over without the previous one having to hide first.
    currentOwner = owner;
    ApplyContent(owner, title, description);
}

// Only the present owner can hide. If A shows, then B shows, a late Hide from A is ignored and B's
// text stays.
void HoverInfoPanel::Hide(const engine::Object* owner) {
    if (!owner || currentOwner.Get() != owner) {
        return;
    }
    currentOwner = nullptr;
    ShowStandingText();
}

void HoverInfoPanel::SetFallback(const engine::Object* owner, const std::string& title,
                                 const std::string& description) {
    if (!owner) {
        return;
    }
    // The fallback is stored even while something is hovered, and appears once that ends.
    fallbackOwner = owner;
    fallbackTitle = title;
    fallbackDescription = description;
    if (!currentOwner) {
        ApplyContent(owner, title, description);
    }
}

// Only the owner that set the fallback can clear it, so a replaced owner cannot remove its
// successor's text. A hovered text on display is left alone.
void HoverInfoPanel::ClearFallback(const engine::Object* owner) {
    if (!owner || fallbackOwner.Get() != owner) {
        return;
    }
    fallbackOwner = nullptr;
    fallbackTitle.clear();
    fallbackDescription.clear();
    if (!currentOwner) {
        ClearText();
    }
}

// LateUpdate reaches this every frame while the fallback shows, so it must change nothing when
// called again with the same owner and text. Otherwise the scroll would restart each frame and
// never move.
void HoverInfoPanel::ApplyContent(const engine::Object* owner, const std::string& title,
                                  const std::string& description) {
    // Both comparisons have to be made before the owner and the text are overwritten below.
    bool ownerChanged = displayedOwner.Get() != owner;
    bool descriptionChanged = descriptionText && descriptionText->GetText() != description;
    displayedOwner = owner;
    if (titleText && titleText->GetText() != title) {
        titleText->SetText(title);
    }
    if (descriptionChanged) {
        descriptionText->SetText(description);
    }
    // A new title alone does not restart the scroll, since only the description moves.
    if (ownerChanged || descriptionChanged) {
        ResetScroll();
    }
}

void HoverInfoPanel::ShowStandingText() {
    if (fallbackOwner) {
        ApplyContent(fallbackOwner.Get(), fallbackTitle, fallbackDescription);
    } else {
        ClearText();
    }
}

// Also runs every frame while there is nothing to show, so it resets the scroll only if a text was
// removed or an offset is left.
void HoverInfoPanel::ClearText() {
    displayedOwner = nullptr;
    bool emptied = false;
    for (engine::Text* label : {titleText.Get(), descriptionText.Get()}) {
        if (label && !label->GetText().empty()) {
            label->SetText("");
            emptied = true;
        }
    }
    if (emptied || currentScrollOffset > 0.0f) {
        ResetScroll();
    }
}

void HoverInfoPanel::ResetScroll() {
    currentScrollOffset = 0.0f;
    currentEndPauseTime = 0.0f;
    // Setting the hover time to 0 makes a new text wait the full scrollDelay before it moves.
    currentHoverTime = 0.0f;
    ApplyScrollPosition();
}

void HoverInfoPanel::Awake() {
    // When the claim fails, none of the setup below runs for this panel.
    if (!ClaimSingleInstance(instance, *this, "HoverInfoPanel")) {
        return;
    }
    canvasGroup = Owner().GetComponent<engine::CanvasGroup>();
    // Must run before ClearText, which can apply a scroll position and needs the start position
    // cached by then.
    ResolveScrollReferences();
    KeepVisible();
    ClearText();
}

void HoverInfoPanel::ResolveScrollReferences() {
    descriptionRect =
        descriptionText ? descriptionText->Owner().GetComponent<engine::RectTransform>() : nullptr;
    // Without an authored viewport, the description's parent rectangle is used as the visible
    // area.
    if (!descriptionViewport && descriptionRect) {
        descriptionViewport = descriptionRect->ParentRect();
    }
    if (descriptionRect) {
        // The label's resting place, to which each scroll offset is added. It has to be read
        // before the first offset is applied.
        descriptionStartPosition = descriptionRect->AnchoredPosition();
        descriptionStartPositionCached = true;
    }
}

void HoverInfoPanel::OnEnable() {
    // OnDisable gives the instance up and Awake does not run again on re-enabling, so the panel
    // takes its place back here if it is free.
    if (!instance) {
        instance = this;
    }
    if (instance == this) {
        // Applies the offset once more just before drawing, in case the label was moved after
        // LateUpdate.
        drawSubscription = GetScene().Service<engine::UiWorld>().willRenderCanvases.Subscribe(
            [this] { ApplyScrollPosition(); });
    }
}

void HoverInfoPanel::OnDisable() {
    GetScene().Service<engine::UiWorld>().willRenderCanvases.Unsubscribe(drawSubscription);
    // Both owners and the fallback text are dropped, so a re-enabled panel starts empty until Show
    // or SetFallback is called again.
    currentOwner = nullptr;
    fallbackOwner = nullptr;
    fallbackTitle.clear();
    fallbackDescription.clear();
    ClearText();
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void HoverInfoPanel::KeepVisible() {
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        // The panel only informs, so it takes no input and lets the pointer reach what lies
        // beneath it.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
}

void HoverInfoPanel::LateUpdate() {
    KeepVisible();
    if (!currentOwner) {
        ShowStandingText();
    }
    if (displayedOwner) {
        // Unscaled time keeps the text scrolling while game time is slowed or stopped.
        UpdateDescriptionScroll(GetScene().GetTime().UnscaledDeltaTime());
    }
}

// Waits for scrollDelay, scrolls to the end, pauses there for scrollEndPause and jumps back to the
// top. With 100 units visible of 160, the overflow is 60, which takes 3 seconds at a speed of 20.
void HoverInfoPanel::UpdateDescriptionScroll(float deltaTime) {
    if (!descriptionText || !descriptionRect || !descriptionViewport || !descriptionStartPositionCached) {
        return;
    }
    currentHoverTime += deltaTime;
    if (currentHoverTime < scrollDelay) {
        ApplyScrollPosition();
        return;
    }
    // The description's size as laid out now; the UI lays itself out only when something changed.
    GetScene().Service<engine::UiWorld>().RebuildLayouts();
    float viewportHeight = descriptionViewport->GetRect().height;
    float labelHeight = descriptionRect->GetRect().height;
    // Takes the smaller of the two heights, or the only one that is usable: a viewport of 100 and
    // a label of 160 give 100. If neither has a height yet, the whole text counts as overflow.
    float visible = 0.0f;
    if (viewportHeight > 0.01f && labelHeight > 0.01f) {
        visible = std::min(viewportHeight, labelHeight);
    } else if (viewportHeight > 0.01f) {
        visible = viewportHeight;
    } else if (labelHeight > 0.01f) {
        visible = labelHeight;
    }
    float overflow = std::max(0.0f, descriptionText->PreferredHeight() - visible);
    if (overflow <= 0.01f) {
        currentScrollOffset = 0.0f;
        currentEndPauseTime = 0.0f;
    } else if (currentScrollOffset >= overflow - 0.01f) {
        currentScrollOffset = overflow;
        currentEndPauseTime += deltaTime;
        if (currentEndPauseTime >= scrollEndPause) {
            currentScrollOffset = 0.0f;
            currentEndPauseTime = 0.0f;
            // Set to the delay, not to 0, so the following rounds start scrolling at once without
            // the first wait.
            currentHoverTime = scrollDelay;
        }
    } else {
        // The limit prevents overshooting the end: from 58, a step of 5 with an overflow of 60
        // stops at 60.
        currentScrollOffset = std::min(overflow, currentScrollOffset + scrollSpeed * deltaTime);
        currentEndPauseTime = 0.0f;
    }
    ApplyScrollPosition();
}

void HoverInfoPanel::ApplyScrollPosition() {
    if (descriptionRect && descriptionStartPositionCached) {
        // Adds the offset to the cached start, not to the present position, so applying it several
        // times in a frame does not add up.
        descriptionRect->SetAnchoredPosition(descriptionStartPosition +
                                             engine::Vec2{0.0f, currentScrollOffset});
    }
}

}  // namespace game
