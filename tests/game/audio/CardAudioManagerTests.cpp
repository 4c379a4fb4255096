/*
 * Checks the volume at which card sounds are queued and that a scene reload leaves a single audio
 * manager. Sounds are read back from the audio output service, so nothing has to be heard.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/CardAudioManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::CardAudioManager;

class CardAudioManagerTest : public testing_support::SceneFixture {
protected:
    // Only the heap clip is assigned, which leaves the manager's other sounds without one. The
    // clip belongs to the fixture, so managers built by a reload can point to it too.
    CardAudioManager& MakeManager(float sourceVolume, float managerVolume) {
        engine::GameObject& object = harness.MakeObject("Card Audio");
        object.AddComponent<engine::AudioSource>().volume = sourceVolume;
        auto& manager = object.AddComponent<CardAudioManager>();
        manager.volume = managerVolume;
        manager.heap = &heap;
        return manager;
    }

    engine::AudioClip heap;
};

TEST_F(CardAudioManagerTest, OverlappingPlaysAreQueuedAtTheSourceTimesTheManagerVolume) {
    CardAudioManager& manager = MakeManager(0.5f, 0.8f);
    harness.Step();
    ASSERT_EQ(CardAudioManager::Instance(), &manager);

    manager.PlayHeap();
    manager.PlayHeap();
    manager.PlayCardDown();  // no clip: silent

    std::vector<engine::PlayedSound> played = scene.Service<engine::AudioOutput>().TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    // 0.5 from the source times 0.8 from the manager gives 0.4; the second play neither replaces
    // nor changes the first.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
}

TEST_F(CardAudioManagerTest, AReloadKeepsTheFirstManagerAndDropsTheSecond) {
    CardAudioManager& first = MakeManager(1.0f, 1.0f);
    harness.Step();
    // The rebuilt scene brings its own manager with volume 0.1, so the reload has a real rival for
    // the surviving instance.
    scene.SetBuilder([this](engine::Scene&) { MakeManager(1.0f, 0.1f); });
    scene.RequestReload();
    harness.Step(2);

    ASSERT_EQ(CardAudioManager::Instance(), &first);
    EXPECT_EQ(scene.FindObjectsOfType<CardAudioManager>().size(), 1u);
    first.PlayHeap();
    ASSERT_EQ(scene.Service<engine::AudioOutput>().TakePlayed().size(), 1u);
}

}  // namespace
