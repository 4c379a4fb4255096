#pragma once

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "tests/support/SceneHarness.h"

namespace testing_support {

// Taps every pack on the table by pointer until each has released all its cards and the cards landed.
void OpenEveryPack(SceneHarness& harness);
// Takes every pack off the table.
void TakePacksOffTheTable(engine::Scene& scene);
// Takes the packs off the table and lays out a grid holding every kind of card the tests build with:
// three rows across the table below the drop line.
void LayOutEveryKind(engine::Scene& scene, const engine::AssetRegistry& assets);

}  // namespace testing_support
