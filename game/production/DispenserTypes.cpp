/*
 * Connects the dispensers and the collector to the engine's type registry and the task system, and
 * resets the run-wide state of the machines.
 */
#include "game/production/DispenserTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/production/StackerCard.h"
#include "game/tasks/TaskConditionSources.h"

namespace game {

void DispenserTypes::Register() {
    engine::ComponentTypes::Register<DrinkDispenserCard>("DrinkDispenserCard");
    engine::ComponentTypes::Register<BeefDispenserCard>("BeefDispenserCard");
    engine::ComponentTypes::Register<CookedBeefCollectorCard>("CookedBeefCollectorCard");
    // These are callables, not stored values, so a task that asks gets the count or working state
    // as it is at that moment.
    TaskConditionSources::beefDispenserSuccessCount = [] { return BeefDispenserCard::SuccessfulTransferCount(); };
    TaskConditionSources::drinkDispenserWorkingWithStacker = [] { return DrinkDispenserCard::IsAnyWorkingWithStacker(); };
    TaskConditionSources::beefDispenserWorkingWithStacker = [] { return BeefDispenserCard::IsAnyWorkingWithStacker(); };
}

// Includes StackerCard, although Register doesn't register that type.
void DispenserTypes::ResetRuntimeState() {
    DrinkDispenserCard::ResetRuntimeState();
    BeefDispenserCard::ResetRuntimeState();
    StackerCard::ResetRuntimeState();
}

}  // namespace game
