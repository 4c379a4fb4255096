/*
 * Registers the five members of a tutorial step under their field names, with the condition going
 * through its table of enum names so that it is handled by name.
 */
#include "game/tasks/BeginnerTutorialStep.h"

namespace game {

void BeginnerTutorialStep::DeclareFields(engine::FieldList<BeginnerTutorialStep>& fields) {
    fields.Add("title", &BeginnerTutorialStep::title)
        .Add("description", &BeginnerTutorialStep::description)
        .AddEnum("condition", &BeginnerTutorialStep::condition, TutorialCompletionConditionNames())
        .Add("targetObject", &BeginnerTutorialStep::targetObject)
        .Add("targetCardDefinition", &BeginnerTutorialStep::targetCardDefinition);
}

}  // namespace game
