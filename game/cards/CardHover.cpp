/*
 * Reads the card's hover and carry state from CardDraggable every frame and turns it into a
 * collider shape, a picture position and panel text. Update refreshes the two state flags first,
 * since the picture's target is worked out from them, while the panel asks the card itself whether
 * it is the pointer's target. Awake records the resting collider and picture position, and later
 * changes are computed from those records, so repeated hovers do not add up. OnDisable clears the
 * flags and restores the resting values.
 */
#include "game/cards/CardHover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TextFormat.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDraggable.h"
#include "game/orders/HoverInfoPanel.h"

namespace game {

namespace {
std::string NameOf(const CardDraggable& card) {
    const std::string& name = card.Definition() ? card.Definition()->DisplayName() : card.Owner().Name();
    return engine::IsBlank(name) ? "未命名卡牌" : name;
}
}  // namespace

void CardHover::DeclareFields(engine::FieldList<CardHover>& fields) {
    fields.Add("visualRoot", &CardHover::visualRoot)
        .Add("hoverOffset", &CardHover::hoverOffset)
        .Add("pressedOffset", &CardHover::pressedOffset)
        .Add("animationSpeed", &CardHover::animationSpeed).AtLeast(0.01)
        .Add("targetCollider", &CardHover::targetCollider)
        .Add("colliderSizeChange", &CardHover::colliderSizeChange)
        .Add("colliderOffsetChange", &CardHover::colliderOffsetChange)
        .Add("pressedColliderSizeChange", &CardHover::pressedColliderSizeChange)
        .Add("pressedColliderOffsetChange", &CardHover::pressedColliderOffsetChange);
}

void CardHover::Awake() {
    cardDraggable = Owner().GetComponent<CardDraggable>();
    if (!targetCollider) {
        targetCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    // Recorded before any state is applied: ApplyColliderState and ContainsPointInNormalCollider
    // both measure from these values.
    if (targetCollider) {
        normalColliderSize = targetCollider->size;
        normalColliderOffset = targetCollider->offset;
    }
    if (!visualRoot) {
        for (engine::Transform* child : GetTransform().Children()) {
            if (child->Owner().Name() == "Visual") {
                visualRoot = &child->Owner();
                break;
            }
        }
    }
    // The picture must be a separate object: lifting the card's own transform would move the card
    // and its collider along with it.
    if (!visualRoot || visualRoot.Get() == &Owner()) {
        engine::Log::Error("请把卡牌画面放到 Visual 子对象中，并将它指定给 CardHover。", this);
        SetEnabled(false);
        return;
    }
    normalLocalPosition = visualRoot->GetTransform().LocalPosition();
}

void CardHover::Update() {
    RefreshStates();
    RefreshInformation();
    if (!visualRoot) {
        return;
    }
    engine::Transform& visual = visualRoot->GetTransform();
    engine::Vec3 from = visual.LocalPosition();
    engine::Vec3 to = TargetLocalPosition();
    if (from == to) {
        return;  // at rest where its state wants it
    }
    // Exponential easing covers the same share of the remaining distance in the same time at any
    // frame rate. At speed 14 and a 1/60 s frame, t = 1 - exp(-0.233), about 0.21, so the picture
    // closes about a fifth of the gap.
    float t = std::clamp(1.0f - std::exp(-std::max(animationSpeed, 0.01f) * GetScene().GetTime().DeltaTime()),
                         0.0f, 1.0f);
    visual.SetLocalPosition(from + (to - from) * t);
}

bool CardHover::RefreshStates() {
    CardDraggable* card = cardDraggable.Get();
    bool hovered = card && card->ReceivesStackHover();
    bool carried = card && card->IsPartOfDraggedStack();
    bool changed = hovered != isPointerOverCard || carried != isPressed;
    // Must be worked out before isPressed is overwritten, as it looks for the change from not
    // carried to carried. A true `carried` also implies that card is not null.
    bool pickedUp = carried && !isPressed && card->IsDragging();
    isPointerOverCard = hovered;
    isPressed = carried;
    if (pickedUp && CardAudioManager::Instance()) {
        CardAudioManager::Instance()->PlayCardUp();
    }
    if (changed) {
        ApplyColliderState();
    }
    return changed;
}

// Builds the shape from the resting size and offset plus the changes of the current state. A
// carried card gets the hover change and the pressed change together, even when the pointer is not
// over it.
void CardHover::ApplyColliderState() {
    engine::Vec2 size, offset;
    if (isPointerOverCard || isPressed) {
        size += colliderSizeChange;
        offset += colliderOffsetChange;
    }
    if (isPressed) {
        size += pressedColliderSizeChange;
        offset += pressedColliderOffsetChange;
    }
    if (targetCollider) {
        // Negative changes may shrink the collider, but neither side goes below 0.01.
        targetCollider->size = {std::max(normalColliderSize.x + size.x, 0.01f),
                                std::max(normalColliderSize.y + size.y, 0.01f)};
        targetCollider->offset = normalColliderOffset + offset;
        targetCollider->ShapeChanged();
    }
    CardDraggable::InvalidatePointerTargetCache();
}

engine::Vec3 CardHover::TargetLocalPosition() const {
    engine::Vec2 lift;
    if (isPressed) {
        // The pressed lift comes on top of the hover lift: with the defaults, 0.18 + 0.12 = 0.30
        // upwards.
        lift = hoverOffset + pressedOffset;
    } else if (isPointerOverCard) {
        lift = hoverOffset;
    }
    return normalLocalPosition + engine::Vec3{lift, 0.0f};
}

void CardHover::SnapVisualToCurrentState() {
    RefreshStates();
    if (visualRoot) {
        visualRoot->GetTransform().SetLocalPosition(TargetLocalPosition());
    }
}

// Tests against the recorded resting size, so the answer does not change while the collider is
// enlarged. The edges count as inside: with width 2 and offset 0, local x from -1 to 1 passes.
bool CardHover::ContainsPointInNormalCollider(engine::Vec2 worldPoint) const {
    engine::Vec3 local = GetTransform().InverseTransformPoint({worldPoint, 0.0f});
    return std::fabs(local.x - normalColliderOffset.x) <= normalColliderSize.x / 2.0f &&
           std::fabs(local.y - normalColliderOffset.y) <= normalColliderSize.y / 2.0f;
}

// Counts by displayed name, so different definitions with the same name share a line. Names keep
// the order in which they first appear: A, B, A gives "2x A", then "1x B".
std::string CardHover::DescribeStack(const std::vector<CardDraggable*>& stack) {
    std::vector<std::pair<std::string, int>> counts;
    for (CardDraggable* card : stack) {
        std::string name = NameOf(*card);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end()) {
            counts.emplace_back(name, 1);
        } else {
            ++it->second;
        }
    }
    std::string text;
    for (const auto& [name, count] : counts) {
        engine::AppendLine(text, std::to_string(count).append("x ").append(name));
    }
    return text;
}

void CardHover::RefreshInformation() {
    HoverInfoPanel* panel = HoverInfoPanel::Instance();
    CardDraggable* card = cardDraggable.Get();
    if (!panel || !card) {
        return;
    }
    if (!card->IsPointerTarget()) {
        // Only the card that showed the panel hides it; otherwise every card not under the pointer
        // would call Hide each frame.
        if (isShowingInformation) {
            panel->Hide(this);
            isShowingInformation = false;
        }
        return;
    }
    std::vector<CardDraggable*>& stack = hoveredStack;
    card->TryCopyContainingStackBottomToTop(&stack);
    if (stack.size() > 1) {
        std::string title;
        if (!panel->TryGetStackProductName(stack, title)) {
            title = panel->StackTitle();
        }
        panel->Show(this, title, DescribeStack(stack));
    } else {
        static const std::string noDescription;
        const CardDefinition* kind = card->Definition();
        panel->Show(this, kind ? kind->DisplayName() : card->Owner().Name(),
                    kind ? kind->Description() : noDescription);
    }
    isShowingInformation = true;
}

void CardHover::OnDisable() {
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance(); panel && isShowingInformation) {
        panel->Hide(this);
    }
    // The flags are cleared before ApplyColliderState, which then finds no change to add and
    // restores the resting shape. The picture is set directly because Update no longer runs to
    // ease it back.
    isShowingInformation = false;
    isPointerOverCard = false;
    isPressed = false;
    ApplyColliderState();
    if (visualRoot) {
        visualRoot->GetTransform().SetLocalPosition(normalLocalPosition);
    }
}

}  // namespace game
