/*
 * Connects the game to the engine's content system and describes the running game as JSON.
 * RegisterTypes enters the asset and component types under their names, LoadAssets fills a
 * registry and checks its save ids, and LoadScene builds a scene from that registry and leaves a
 * builder behind for reloads. Both load methods report through an error list and a bool, and log
 * the errors on failure. The scene keeps pointing at the registry, so the registry has to outlive
 * it. WriteState gathers the cards, coins and customers itself and lets the other report classes
 * add their parts to the same JSON object.
 */
#include "game/flow/GameContent.h"
#include "game/flow/FlowState.h"
#include "game/flow/GameSceneManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/PlayProgressState.h"
#include "game/flow/SettingsPanel.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/LoadedAssets.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/account/TapTapAccessReport.h"
#include "game/account/TapTapLoginPanelController.h"
#include "game/account/TapTapSdkManager.h"
#include "game/areas/GarbageArea.h"
#include "game/areas/GarbageAreaSelectionOutline.h"
#include "game/areas/SellArea.h"
#include "game/areas/SellAreaOrderColorSync.h"
#include "game/areas/SellAreaSelectionOutline.h"
#include "game/areas/TransactionAreaSnap.h"
#include "game/areas/WaitingAreaProgress.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CameraController.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/CardFace.h"
#include "game/cards/CardHover.h"
#include "game/cards/CardSelectionOutline.h"
#include "game/cards/CardShadow.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/day/DayEndManager.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/FinalBurgerSellArea.h"
#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/day/SceneCoinCountText.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderContentItemUI.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/orders/CustomerOrderProductUI.h"
#include "game/orders/CustomerOrderScrollView.h"
#include "game/orders/CustomerPatienceDisplay.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/CardPackVisual.h"
#include "game/packs/PackTableState.h"
#include "game/packs/ShopArea.h"
#include "game/packs/ShopAreaSelectionOutline.h"
#include "game/packs/ShopHoverInformation.h"
#include "game/packs/ShopTechnologyVisibility.h"
#include "game/packs/StackedCardPackMarker.h"
#include "game/presentation/FloatingText.h"
#include "game/presentation/PresentationState.h"
#include "game/presentation/TableEffects.h"
#include "game/presentation/TableViewFraming.h"
#include "game/production/CardStackRecipeProcessor.h"
#include "game/production/CardStackRecipeProgressBar.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/DispenserTypes.h"
#include "game/production/DoubleFryerCard.h"
#include "game/production/FryerCard.h"
#include "game/production/MachineReport.h"
#include "game/production/StackerCard.h"
#include "game/save/SaveGameManager.h"
#include "game/save/SaveReport.h"
#include "game/tasks/TaskReport.h"
#include "game/tasks/TaskTypes.h"
#include "game/tasks/TutorialReport.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyReport.h"
#include "game/technology/TechnologyTypes.h"

namespace game {

namespace {

// Save ids must be unique: a save names every card by its kind's save id.
void CheckSaveIds(const engine::AssetRegistry& assets, std::vector<engine::ContentError>& errors) {
    // Maps each save id to the first kind that uses it. All problems are collected instead of
    // stopping at the first, so one load shows the whole list.
    std::unordered_map<std::string, const CardDefinition*> bySaveId;
    for (const CardDefinition* definition : assets.All<CardDefinition>()) {
        // A definition may have no recorded source; its error then has an empty file and just
        // ".saveId" as its path.
        const engine::AssetSource* source = assets.SourceOf(*definition);
        engine::ContentError error{source ? source->file : "", (source ? source->path : "") + ".saveId", ""};
        if (definition->SaveId().empty()) {
            error.message = "the card kind \"" + definition->Id() + "\" has no saveId";
            errors.push_back(error);
            // A kind without an id stays out of the map. Two such kinds give two missing-id errors
            // and are not reported as duplicates of each other.
            continue;
        }
        // emplace keeps the entry that is already there. If A, B and C share an id, B and C each
        // give an error and both name A.
        auto [it, added] = bySaveId.emplace(definition->SaveId(), definition);
        if (!added) {
            error.message = "duplicate saveId \"" + definition->SaveId() + "\" (also used by \"" +
                            it->second->Id() + "\")";
            errors.push_back(error);
        }
    }
}

// The waiting customers: letter, order, products with their delivered flags, patience and delivery area.
nlohmann::json CustomersState(engine::Scene& scene) {
    // Without a manager the result is an empty array and not null, so a reader can loop over it
    // either way.
    nlohmann::json customers = nlohmann::json::array();
    const auto* manager = scene.FindObjectOfType<CustomerOrderPanelManager>();
    if (!manager) {
        return customers;
    }
    for (const ActiveOrderState& customer : manager->ActiveOrderStates()) {
        nlohmann::json products = nlohmann::json::array();
        // The index pairs a product of the order with its delivered amount, so
        // completedProductAmounts needs an entry for every product of the order.
        for (std::size_t i = 0; i < customer.order->Products().size(); ++i) {
            const CustomerOrderProductDefinition& product = customer.order->Products()[i];
            products.push_back({{"name", product.DisplayName()},
                                {"saleTag", product.SaleTag()},
                                {"delivered", customer.completedProductAmounts[i] >= 1}});
        }
        // Stays null when the customer has no sell area or the area has no collider. Otherwise x
        // and y are the minimum corner and not the centre: bounds from (2, 1) to (5, 5) give x 2,
        // y 1, width 3 and height 4.
        nlohmann::json area = nullptr;
        const SellArea* sellArea = customer.sellArea.Get();
        if (const engine::BoxCollider2D* collider = sellArea ? sellArea->areaCollider.Get() : nullptr) {
            engine::Bounds bounds = collider->GetBounds();
            area = {{"x", bounds.Min().x},
                    {"y", bounds.Min().y},
                    {"width", bounds.Size().x},
                    {"height", bounds.Size().y}};
        }
        // Null means that no patience is running, either because this customer does not use it or
        // because it has not started. Writing 0 instead would look like patience that has run out.
        nlohmann::json patienceLeft = nullptr;
        if (customer.usesPatience && customer.patienceStarted) {
            patienceLeft = customer.patienceRemainingTime;
        }
        // The customer's line in the panel may be missing; the mark is then empty and the colour
        // -1.
        const CustomerOrderItemUI* line = customer.item.Get();
        // The letter is wrapped in a one-character string because the JSON library stores a plain
        // char as a number. The nested values are moved in, so products, patienceLeft and area
        // must not be read after this.
        customers.push_back({{"id", customer.runtimeId},
                             {"letter", std::string(1, customer.Letter())},
                             {"mark", line && line->markText ? line->markText->GetText() : ""},
                             {"colour", line ? line->AssignedColorIndex() : -1},
                             {"title", customer.order->Title()},
                             {"products", std::move(products)},
                             {"patienceLeft", std::move(patienceLeft)},
                             {"area", std::move(area)}});
    }
    return customers;
}

// The objects the game cannot be played without: the view, the table, the stacking rules, the UI's
// pointer events and the game's flow.
const std::vector<engine::SceneRequirement>& RequiredObjects() {
    // Built once on the first call and shared by reference afterwards. The first load and every
    // reload check the scene against this same list. The camera must also carry the main camera
    // tag, so another camera alone does not meet the requirement.
    static const std::vector<engine::SceneRequirement> required{
        engine::SceneRequirement::Of<engine::Camera>(engine::Camera::MainCameraTag),
        engine::SceneRequirement::Of<PlayAreaConstraint>(),
        engine::SceneRequirement::Of<CardStackRuleProvider>(),
        engine::SceneRequirement::Of<engine::EventSystem>(),
        engine::SceneRequirement::Of<GameSceneManager>()};
    return required;
}

// Only logs: the list is left as it is, so the caller can still pass the errors on.
void LogErrors(const std::vector<engine::ContentError>& errors) {
    for (const engine::ContentError& error : errors) {
        engine::Log::Error(error.ToString());
    }
}

}  // namespace

// The string is the name a type goes by in the registry, separate from the C++ name. If a class is
// renamed here, keeping its string keeps the registered name the same. The dispenser, technology
// and task types are entered by their own Register calls, so a new type of those groups belongs
// there and not in this list.
void GameContent::RegisterTypes() {
    engine::RegisterEngineTypes();
    // Assets and components go into two separate registries. CardDefinition is the asset type that
    // CheckSaveIds later asks the loaded registry for.
    engine::AssetTypes::Register<CardDefinition>("CardDefinition");
    engine::AssetTypes::Register<CardStackRuleMatrix>("CardStackRuleMatrix");
    engine::AssetTypes::Register<TechnologyDefinition>("TechnologyDefinition");
    engine::AssetTypes::Register<CustomerOrderCatalog>("CustomerOrderCatalog");
    engine::ComponentTypes::Register<CardDraggable>("CardDraggable");
    engine::ComponentTypes::Register<CardFace>("CardFace");
    engine::ComponentTypes::Register<CameraController>("CameraController");
    engine::ComponentTypes::Register<TableViewFraming>("TableViewFraming");
    engine::ComponentTypes::Register<GameSettings>("GameSettings");
    engine::ComponentTypes::Register<SettingsPanel>("SettingsPanel");
    engine::ComponentTypes::Register<CardHover>("CardHover");
    engine::ComponentTypes::Register<CardShadow>("CardShadow");
    engine::ComponentTypes::Register<CardSelectionOutline>("CardSelectionOutline");
    engine::ComponentTypes::Register<GarbageAreaSelectionOutline>("GarbageAreaSelectionOutline");
    engine::ComponentTypes::Register<SellAreaSelectionOutline>("SellAreaSelectionOutline");
    engine::ComponentTypes::Register<ShopAreaSelectionOutline>("ShopAreaSelectionOutline");
    engine::ComponentTypes::Register<CardStackRuleProvider>("CardStackRuleProvider");
    engine::ComponentTypes::Register<CardDropBoundary>("CardDropBoundary");
    engine::ComponentTypes::Register<PlayAreaConstraint>("PlayAreaConstraint");
    engine::ComponentTypes::Register<CardStackRecipeProcessor>("CardStackRecipeProcessor");
    engine::ComponentTypes::Register<CardStackRecipeProgressBar>("CardStackRecipeProgressBar");
    engine::ComponentTypes::Register<FryerCard>("FryerCard");
    engine::ComponentTypes::Register<DoubleFryerCard>("DoubleFryerCard");
    DispenserTypes::Register();
    engine::ComponentTypes::Register<StackerCard>("StackerCard");
    engine::ComponentTypes::Register<CoinBoxCard>("CoinBoxCard");
    engine::ComponentTypes::Register<TransactionAreaSnap>("TransactionAreaSnap");
    engine::ComponentTypes::Register<WaitingAreaProgress>("WaitingAreaProgress");
    engine::ComponentTypes::Register<FinalBurgerOrderManager>("FinalBurgerOrderManager");
    engine::ComponentTypes::Register<FinalBurgerSellArea>("FinalBurgerSellArea");
    engine::ComponentTypes::Register<SellArea>("SellArea");
    engine::ComponentTypes::Register<GarbageArea>("GarbageArea");
    engine::ComponentTypes::Register<SellAreaOrderColorSync>("SellAreaOrderColorSync");
    engine::ComponentTypes::Register<CustomerOrderPanelManager>("CustomerOrderPanelManager");
    engine::ComponentTypes::Register<CustomerOrderPanel>("CustomerOrderPanel");
    engine::ComponentTypes::Register<CustomerOrderItemUI>("CustomerOrderItemUI");
    engine::ComponentTypes::Register<CustomerOrderProductUI>("CustomerOrderProductUI");
    engine::ComponentTypes::Register<CustomerOrderContentItemUI>("CustomerOrderContentItemUI");
    engine::ComponentTypes::Register<CustomerOrderScrollView>("CustomerOrderScrollView");
    engine::ComponentTypes::Register<CustomerPatienceDisplay>("CustomerPatienceDisplay");
    engine::ComponentTypes::Register<HoverInfoPanel>("HoverInfoPanel");
    engine::ComponentTypes::Register<MoonYearProgressBar>("MoonYearProgressBar");
    engine::ComponentTypes::Register<GameSpeed>("GameSpeed");
    engine::ComponentTypes::Register<SceneCardCounter>("SceneCardCounter");
    engine::ComponentTypes::Register<SceneCoinCountText>("SceneCoinCountText");
    engine::ComponentTypes::Register<DayEndManager>("DayEndManager");
    engine::ComponentTypes::Register<PauseMenu>("PauseMenu");
    engine::ComponentTypes::Register<GameSceneManager>("GameSceneManager");
    engine::ComponentTypes::Register<SaveGameManager>("SaveGameManager");
    engine::ComponentTypes::Register<TapTapSdkManager>("TapTapSdkManager");
    engine::ComponentTypes::Register<TapTapLoginPanelController>("TapTapLoginPanelController");
    TechnologyTypes::Register();
    TaskTypes::Register();
    engine::ComponentTypes::Register<CardAudioManager>("CardAudioManager");
    engine::ComponentTypes::Register<CardPackSpawner>("CardPackSpawner");
    engine::ComponentTypes::Register<CardPackInteraction>("CardPackInteraction");
    engine::ComponentTypes::Register<CardPackVisual>("CardPackVisual");
    engine::ComponentTypes::Register<StackedCardPackMarker>("StackedCardPackMarker");
    engine::ComponentTypes::Register<ShopArea>("ShopArea");
    engine::ComponentTypes::Register<ShopHoverInformation>("ShopHoverInformation");
    engine::ComponentTypes::Register<ShopTechnologyVisibility>("ShopTechnologyVisibility");
    engine::ComponentTypes::Register<FloatingText>("FloatingText");
    engine::ComponentTypes::Register<TableEffects>("TableEffects");
}

void GameContent::ResetRuntimeState() {
    // Only the dispensers have state reset here. Other static state is looked after by its owner:
    // SceneCardCounter, for example, clears its instance pointer when it is destroyed.
    DispenserTypes::ResetRuntimeState();
}

bool GameContent::LoadAssets(const std::vector<engine::ContentFile>& files, engine::AssetRegistry& assets,
                             std::vector<engine::ContentError>& errors) {
    // Everything is loaded into a local registry first. A failed load therefore leaves the
    // caller's registry untouched, and the game can keep using the assets it had.
    engine::AssetRegistry loaded;
    // Save ids are checked only after a load that succeeded, because a partly filled registry
    // could add misleading errors to the real ones.
    if (engine::ContentLoader::LoadAssets(files, loaded, errors)) {
        CheckSaveIds(loaded, errors);
    }
    // The list decides, and not the loader's result, since CheckSaveIds has no other way to
    // report. Errors that the caller left in the list from before would also make this fail, so it
    // has to come in empty.
    if (!errors.empty()) {
        LogErrors(errors);
        return false;
    }
    // The contents are replaced but the registry object stays the same, so the address that
    // LoadScene stores in LoadedAssets remains valid. Pointers to definitions of the old contents
    // should not be kept across this line.
    assets = std::move(loaded);
    return true;
}

bool GameContent::LoadScene(engine::Scene& scene, const engine::AssetRegistry& assets,
                            const engine::ContentFile& sceneFile, std::vector<engine::ContentError>& errors) {
    // The service is filled before the scene is built, so code that runs during the load can
    // already find the registry and the scene name. It holds the address of the registry and not a
    // copy.
    engine::LoadedAssets& loaded = scene.Service<engine::LoadedAssets>();
    loaded.registry = &assets;
    // The scene name is the file name without folders and without the last extension:
    // "scenes/Table.json" gives "Table", and "Table.v2.json" gives "Table.v2".
    loaded.sceneName = std::filesystem::path(sceneFile.name).stem().string();
    // On failure the method leaves before a builder is set, so this call gives the scene no way to
    // rebuild from the faulty file. The two values written to LoadedAssets above stay as they are.
    if (!engine::ContentLoader::LoadScene(sceneFile, assets, scene, errors, RequiredObjects())) {
        LogErrors(errors);
        return false;
    }
    // A reload rebuilds from the same, already checked, scene file.
    scene.SetBuilder([&assets, sceneFile](engine::Scene& s) {
        // The builder runs long after this method has returned, so it needs its own error list;
        // the caller's may be gone. For the same reason sceneFile is captured by copy, while
        // assets is captured by reference and must still exist at each reload. The builder returns
        // nothing, so a failed reload shows only in the log.
        std::vector<engine::ContentError> reloadErrors;
        if (!engine::ContentLoader::LoadScene(sceneFile, assets, s, reloadErrors, RequiredObjects())) {
            LogErrors(reloadErrors);
        }
    });
    return true;
}

void GameContent::WriteState(engine::Scene& scene, nlohmann::json& state) {
    // A missing neighbour becomes JSON null, which cannot be mistaken for an instance id.
    auto idOf = [](const CardDraggable* card) -> nlohmann::json {
        return card ? nlohmann::json(card->Owner().InstanceId()) : nlohmann::json(nullptr);
    };
    nlohmann::json cards = nlohmann::json::array();
    // The links between cards are written as ids, so a reader can rebuild each stack. If card 15
    // lies on card 12, then 12 has above 15 and below null, and 15 has below 12.
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        engine::Vec3 p = card->GetTransform().Position();
        // A card without a definition is still listed, with empty kind and name, so ids used in
        // another card's below or above are not lost for that reason.
        const CardDefinition* kind = card->Definition();
        cards.push_back({{"id", card->Owner().InstanceId()},
                         {"kind", kind ? kind->Id() : ""},
                         {"name", kind ? kind->DisplayName() : ""},
                         {"position", {p.x, p.y, p.z}},
                         {"rotation", card->GetTransform().Rotation().ZDegrees()},
                         {"below", idOf(card->CardBelow())},
                         {"above", idOf(card->CardAbove())},
                         {"dragging", card->IsDragging()},
                         {"carried", card->IsPartOfDraggedStack()},
                         {"busy", card->IsBusyForRecipe()}});
    }
    state["cards"] = std::move(cards);
    // Counts coin cards only. With 4 coin cards on the table and 6 coins stored in a box this
    // gives 4, while SceneCardCounter::CoinCount gives 10. The definition is tested first because
    // a card may have none.
    state["coins"] = std::ranges::count_if(CardDraggable::LiveCards(), [](const CardDraggable* card) {
        return card->Definition() && card->Definition()->Type() == CardType::Coin;
    });
    state["customers"] = CustomersState(scene);
    // All reports write into the same object, so their keys must differ: a report that assigns a
    // key already present, as FlowState does with its own four, replaces the earlier value. A new
    // report is added to this row with a key of its own.
    PackTableState::Write(scene, state);
    PlayProgressState::Write(scene, state);
    MachineReport::Write(scene, state);
    FlowState::Write(scene, state);
    TapTapAccessReport::Write(scene, state);
    SaveReport::Write(scene, state);
    TechnologyReport::Write(scene, state);
    TaskReport::Write(scene, state);
    TutorialReport::Write(scene, state);
    PresentationState::Write(scene, state);
}

}  // namespace game
