/*
 * Gets the tutorial out of the way, either by a flag set between loading the scene and its first
 * frame, or by restoring finished save data into a scene already running.
 */
#include "tests/support/TutorialSkip.h"

#include <gtest/gtest.h>

#include "game/tasks/BeginnerTutorialManager.h"

namespace testing_support {

void SkipTutorial() {
    game::BeginnerTutorialManager* tutorial = game::BeginnerTutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr) << "the scene has no tutorial to skip";
    tutorial->debugCompleteTutorialOnStart = true;
}

void CompleteTutorial() {
    game::BeginnerTutorialManager* tutorial = game::BeginnerTutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr) << "the scene has no tutorial to complete";
    game::BeginnerTutorialSaveData completed;
    completed.hasValue = true;
    completed.tutorialCompleted = true;
    tutorial->RestoreSaveData(completed);
}

}  // namespace testing_support
