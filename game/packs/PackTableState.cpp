/*
 * Turns the live packs and shops into two JSON arrays, read straight from the static lists that
 * CardPackInteraction and ShopArea keep. Nothing is cached and no game object is changed, so each
 * call gives a fresh snapshot. The scene argument is not used.
 */
#include "game/packs/PackTableState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/render/TextRenderer.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/ShopArea.h"

namespace game {

void PackTableState::Write(engine::Scene&, nlohmann::json& state) {
    nlohmann::json packs = nlohmann::json::array();
    for (CardPackInteraction* pack : CardPackInteraction::RegisteredPacks()) {
        const CardPackSpawner* spawner = pack->spawner.Get();
        engine::Vec3 p = pack->GetTransform().Position();
        // A pack without a spawner is still listed, with 0 cards left.
        packs.push_back({{"id", pack->Owner().InstanceId()},
                         {"kind", pack->displayName},
                         {"cardsLeft", spawner ? spawner->RemainingCardCount() : 0},
                         {"position", {p.x, p.y, p.z}},
                         {"dragging", pack->IsDragging()}});
    }
    // Assigning replaces an array left under this key by an earlier call.
    state["packs"] = std::move(packs);
    nlohmann::json shops = nlohmann::json::array();
    // AllAreas holds enabled shops only, so a disabled shop is missing from the state.
    for (const engine::Ref<ShopArea>& ref : ShopArea::AllAreas()) {
        ShopArea* shop = ref.Get();
        if (!shop) {
            continue;
        }
        // Stays JSON null for a shop without a collider; otherwise x and y are the rectangle's
        // minimum corner.
        nlohmann::json area = nullptr;
        if (engine::BoxCollider2D* collider = shop->AreaCollider()) {
            engine::Bounds bounds = collider->GetBounds();
            area = {{"x", bounds.Min().x}, {"y", bounds.Min().y}, {"width", bounds.Size().x}, {"height", bounds.Size().y}};
        }
        shops.push_back({{"id", shop->SaveId()},
                         {"title", shop->Title()},
                         {"price", shop->FullPrice()},
                         {"remainingPrice", shop->RemainingPrice()},
                         {"area", std::move(area)}});
    }
    state["shops"] = std::move(shops);
}

}  // namespace game
