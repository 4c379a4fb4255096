#pragma once

#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"
#include "game/production/MachineCard.h"

namespace game {

// A machine that fries: which raw cards it takes, what each becomes and how long it fries.
class FryingMachineCard : public MachineCard {
public:
    // What a raw card becomes; `cooked` none when the card is not fried here.
    struct FryingRecipe {
        const engine::Prefab* cooked = nullptr;
        float duration = 0.0f;
        const char* name = "";
    };

    const CardDefinition* rawChickenLegDefinition = nullptr;
    const engine::Prefab* cookedChickenLegPrefab = nullptr;
    float processingDuration = 10.0f;
    const CardDefinition* rawFrenchFriesDefinition = nullptr;
    const engine::Prefab* cookedFrenchFriesPrefab = nullptr;
    float frenchFriesProcessingDuration = 10.0f;

    static constexpr const char* ChickenLegRecipeName = "炸鸡腿（生）";
    static constexpr const char* FrenchFriesRecipeName = "薯条（生）";

    // The recipe settings and the machine settings, for a frying machine's own field list.
    template <typename Machine>
    static void DeclareFryingFields(engine::FieldList<Machine>& fields) {
        fields.Add("rawChickenLegDefinition", &FryingMachineCard::rawChickenLegDefinition)
            .Add("cookedChickenLegPrefab", &FryingMachineCard::cookedChickenLegPrefab)
            .Add("processingDuration", &FryingMachineCard::processingDuration).AtLeast(0)
            .Add("rawFrenchFriesDefinition", &FryingMachineCard::rawFrenchFriesDefinition)
            .Add("cookedFrenchFriesPrefab", &FryingMachineCard::cookedFrenchFriesPrefab)
            .Add("frenchFriesProcessingDuration", &FryingMachineCard::frenchFriesProcessingDuration).AtLeast(0);
        DeclareMachineFields(fields);
    }

protected:
    // The recipe for a raw card of this kind: chicken legs first, then fries; each only when its
    // definition and product are set.
    FryingRecipe RecipeFor(const CardDefinition* kind) const;
};

}  // namespace game
