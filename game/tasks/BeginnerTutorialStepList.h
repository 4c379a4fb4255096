#pragma once

#include <vector>

#include "game/tasks/BeginnerTutorialStep.h"

namespace game {

// The tutorial's default steps and the mending of an authored list that lost or altered some of them.
class BeginnerTutorialStepList {
public:
    static std::vector<BeginnerTutorialStep> DefaultSteps();
    // Drops the steps of an older tutorial, fills the steps 3 to 7 that are missing with their defaults,
    // and puts the default last step at index 8 when it is missing or no longer ends on the task button.
    static void Repair(std::vector<BeginnerTutorialStep>& steps);
};

}  // namespace game
