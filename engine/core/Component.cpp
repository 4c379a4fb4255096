/*
 * Turns changes of the enabled flag and of the object's activity into Awake, OnEnable and
 * OnDisable, and lets the base Update and LateUpdate record that a type lacks that step.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    GetScene().StructureChanged();
    Refresh();
}

void Component::Update() {
    hasUpdate = false;
    if (typeStepsOf) {
        typeStepsOf->update = false;
    }
    GetScene().stepFlagsStale = true;
}

void Component::LateUpdate() {
    hasLateUpdate = false;
    if (typeStepsOf) {
        typeStepsOf->lateUpdate = false;
    }
    GetScene().stepFlagsStale = true;
}

void Component::Refresh() {
    bool active = owner->ActiveInHierarchy() && !destroyPending;
    if (active && !awoken) {
        awoken = true;
        Awake();
        // Awake may have deactivated or destroyed its own object, so activity is read again before
        // OnEnable.
        active = owner->ActiveInHierarchy() && !destroyPending;
    }
    bool shouldBeEnabled = active && enabled;
    if (shouldBeEnabled && !enabledState) {
        // Set before the callback, so a Refresh nested inside OnEnable does not run it twice.
        enabledState = true;
        GetScene().anyUnstarted = GetScene().anyUnstarted || !started;
        OnEnable();
    } else if (!shouldBeEnabled && enabledState) {
        enabledState = false;
        OnDisable();
    }
}

}  // namespace engine
