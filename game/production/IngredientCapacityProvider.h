#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldList.h"

namespace game {

// Marks a card (a warehouse) that raises the warehouse's capacity for ingredient cards while it is on
// the table.
class IngredientCapacityProvider : public engine::Component {
public:
    int capacityBonus = 5;

    static void DeclareFields(engine::FieldList<IngredientCapacityProvider>& fields) {
        fields.Add("capacityBonus", &IngredientCapacityProvider::capacityBonus);
    }

    int CapacityBonus() const { return capacityBonus; }
    // The bonuses of every active and enabled provider on a card, negative ones left out.
    static int TotalBonus(const engine::Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The warehouse counter shows the new capacity at once.
    static void RecountWarehouse();

    // The enabled providers on active objects, so a recount needs no search of the scene.
    static inline std::vector<IngredientCapacityProvider*> enabledProviders;
};

}  // namespace game
