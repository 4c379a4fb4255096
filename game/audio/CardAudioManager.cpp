/*
 * Holds the one sound manager in use and plays its clips through a single source at a shared
 * volume. Waking claims the static instance, and destruction gives it up.
 */
#include "game/audio/CardAudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void CardAudioManager::DeclareFields(engine::FieldList<CardAudioManager>& fields) {
    fields.Add("cardUp", &CardAudioManager::cardUp)
        .Add("cardDown", &CardAudioManager::cardDown)
        .Add("heap", &CardAudioManager::heap)
        .Add("sell", &CardAudioManager::sell)
        .Add("cardPackRelease", &CardAudioManager::cardPackRelease)
        .Add("shopCoinAccepted", &CardAudioManager::shopCoinAccepted)
        .Add("shopPurchaseCompleted", &CardAudioManager::shopPurchaseCompleted)
        .Add("discard", &CardAudioManager::discard)
        .Add("volume", &CardAudioManager::volume).AtLeast(0)
        .Add("persistAcrossScenes", &CardAudioManager::persistAcrossScenes)
        .Add("audioSource", &CardAudioManager::audioSource);
}

void CardAudioManager::Awake() {
    // A later manager destroys its own object and returns before touching the instance, so the
    // first one stays in charge.
    if (instance && instance != this) {
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
    // Only an object without a parent is kept across reloads; a nested one shares its parent's
    // fate.
    if (persistAcrossScenes && !GetTransform().Parent()) {
        GetScene().KeepOnReload(Owner());
    }
    if (!audioSource) {
        audioSource = Owner().GetComponent<engine::AudioSource>();
    }
}

void CardAudioManager::OnDestroy() {
    // The check matters for a rejected duplicate: its destruction must not clear the instance that
    // the first manager holds.
    if (instance == this) {
        instance = nullptr;
    }
}

void CardAudioManager::PlayClip(const engine::AudioClip* clip) {
    if (clip && audioSource) {
        audioSource->PlayOneShot(*clip, volume);
    }
}

}  // namespace game
