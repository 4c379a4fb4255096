/*
 * Tests the pointer against the shop's collider each frame and drives the shared information panel
 * from the result. Entering the shop shows the text in the same frame, staying over it rebuilds
 * the text at an interval so that a changed price appears, and leaving or being disabled withdraws
 * it. Each panel call passes this component, which tells the panel whose text is meant.
 */
#include "game/packs/ShopHoverInformation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Camera.h"
#include "game/cards/CardPointer.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/ShopArea.h"
#include "game/technology/TechnologyManager.h"

namespace game {

void ShopHoverInformation::DeclareFields(engine::FieldList<ShopHoverInformation>& fields) {
    fields.Add("refreshInterval", &ShopHoverInformation::refreshInterval)
        .AtLeast(0.05)
        .Add("priceDescription", &ShopHoverInformation::priceDescription)
        .Add("soldOutDescription", &ShopHoverInformation::soldOutDescription);
}

void ShopHoverInformation::Awake() {
    shopArea = Owner().GetComponent<ShopArea>();
}

bool ShopHoverInformation::IsPointerOverShop() const {
    CardPointer pointer = CardPointer::Read(GetScene());
    engine::Camera* camera = engine::Camera::Main(GetScene());
    ShopArea* shop = shopArea.Get();
    engine::BoxCollider2D* collider = shop ? shop->AreaCollider() : nullptr;
    // A missing shop, camera or collider counts as not hovering, as do a pointer over the UI and
    // two or more touches, so the line below has valid pointers.
    if (pointer.overUi || pointer.touchCount >= 2 || !camera || !collider || !collider->IsActiveAndEnabled()) {
        return false;
    }
    return collider->OverlapPoint(camera->ScreenToWorldPoint({pointer.screenPosition, 0.0f}).XY());
}

void ShopHoverInformation::Update() {
    // While the technology screen holds the table, a shop neither starts nor keeps its hover.
    bool over = !TechnologyManager::IsSceneInteractionBlocked() && IsPointerOverShop();
    if (over && !isHovered) {
        isHovered = true;
        // Makes the check below pass in this same frame instead of waiting out an interval left
        // from the previous hover.
        nextRefreshTime = 0.0;
    } else if (!over && isHovered) {
        isHovered = false;
        Hide();
        return;
    }
    double now = GetScene().GetTime().UnscaledTime();
    if (isHovered && now >= nextRefreshTime) {
        // The floor also covers a value set in code: an interval of 0 still leaves 0.05 s between
        // rebuilds.
        nextRefreshTime = now + std::max(0.05f, refreshInterval);
        Show();
    }
}

void ShopHoverInformation::OnDisable() {
    isHovered = false;
    Hide();
}

std::string ShopHoverInformation::BuildDescription() {
    ShopArea* shop = shopArea.Get();
    if (!shop) {
        return CardPackSpawner::ContentsHeading;
    }
    // A remaining price below zero is shown as 0.
    std::string text = shop->IsSoldOut() ? soldOutDescription
                                         : engine::FormatText(priceDescription,
                                                              {static_cast<double>(std::max(0, shop->RemainingPrice()))});
    // Stays null both without a prefab and without a spawner on it; either way the text ends with
    // the bare contents heading instead of failing.
    std::unique_ptr<CardPackSpawner> spawner =
        shop->cardPackPrefab ? shop->cardPackPrefab->RootComponentSettings<CardPackSpawner>() : nullptr;
    if (!shop->cardPackPrefab) {
        WarnOnce("没有从 ShopArea 中读取到 Card Pack Prefab。");
    } else if (!spawner) {
        WarnOnce("ShopArea 的 Card Pack Prefab 上没有找到 CardPackSpawner。");
    }
    return text + (spawner ? CardPackSpawner::DescribeEntries(spawner->cardEntries, GetScene())
                           : std::string(CardPackSpawner::ContentsHeading));
}

void ShopHoverInformation::Show() {
    HoverInfoPanel* panel = HoverInfoPanel::Instance();
    if (!panel) {
        return;
    }
    ShopArea* shop = shopArea.Get();
    panel->Show(this, shop ? shop->Title() : Owner().Name(), BuildDescription());
}

void ShopHoverInformation::Hide() {
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance()) {
        panel->Hide(this);
    }
}

void ShopHoverInformation::WarnOnce(const std::string& message) {
    // One flag serves both messages, so the first problem met is the only one logged for this
    // component. Without it, each refresh during a hover would log again.
    if (!hasLoggedMissingConfiguration) {
        hasLoggedMissingConfiguration = true;
        engine::Log::Warning("[ShopHoverInformation] " + message, this);
    }
}

}  // namespace game
