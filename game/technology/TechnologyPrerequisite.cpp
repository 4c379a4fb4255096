/*
 * Names the two settings content authors for a prerequisite, bounding the level below by 1, the
 * same floor RequiredLevel() applies.
 */
#include "game/technology/TechnologyPrerequisite.h"

#include "game/technology/TechnologyDefinition.h"

namespace game {

void TechnologyPrerequisite::DeclareFields(engine::FieldList<TechnologyPrerequisite>& fields) {
    fields.Add("technology", &TechnologyPrerequisite::technology)
        .Add("requiredLevel", &TechnologyPrerequisite::requiredLevel).AtLeast(1);
}

}  // namespace game
