/*
 * Writes the tutorial's current step into the state. The key is present in either case: null
 * without a tutorial manager, otherwise an object whose title and text are empty when there is no
 * current step.
 */
#include "game/tasks/TutorialReport.h"

#include <nlohmann/json.hpp>

#include "game/tasks/BeginnerTutorialManager.h"

namespace game {

void TutorialReport::Write(engine::Scene&, nlohmann::json& state) {
    const BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance();
    if (!tutorial) {
        state["tutorial"] = nullptr;
        return;
    }
    const BeginnerTutorialStep* step = tutorial->CurrentStep();
    state["tutorial"] = {{"step", tutorial->CurrentStepIndex()},
                         {"title", step ? step->Title() : ""},
                         {"text", step ? step->Description() : ""},
                         {"completed", tutorial->IsCompleted()}};
}

}  // namespace game
