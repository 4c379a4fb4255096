#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"

namespace game {

// The table's sound effects, played as one-shots on one source so they overlap freely. Callers
// check that Instance exists; a missing manager or clip means silence.
class CardAudioManager : public engine::Component {
public:
    const engine::AudioClip* cardUp = nullptr;
    const engine::AudioClip* cardDown = nullptr;
    const engine::AudioClip* heap = nullptr;
    const engine::AudioClip* sell = nullptr;
    const engine::AudioClip* cardPackRelease = nullptr;
    const engine::AudioClip* shopCoinAccepted = nullptr;
    const engine::AudioClip* shopPurchaseCompleted = nullptr;
    const engine::AudioClip* discard = nullptr;
    float volume = 1.0f;
    bool persistAcrossScenes = true;
    engine::Ref<engine::AudioSource> audioSource;

    static CardAudioManager* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<CardAudioManager>& fields);

    void PlayCardUp() { PlayClip(cardUp); }
    void PlayCardDown() { PlayClip(cardDown); }
    void PlayHeap() { PlayClip(heap); }
    void PlaySell() { PlayClip(sell); }
    void PlayCardPackRelease() { PlayClip(cardPackRelease); }
    void PlayShopCoinAccepted() { PlayClip(shopCoinAccepted); }
    void PlayShopPurchaseCompleted() { PlayClip(shopPurchaseCompleted); }
    void PlayDiscard() { PlayClip(discard); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Plays the clip once at `volume` when the clip and the source both exist.
    void PlayClip(const engine::AudioClip* clip);

    static inline CardAudioManager* instance = nullptr;
};

}  // namespace game
