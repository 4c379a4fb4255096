#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameSceneManager.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::MoonYearProgressBar;

class GameFlowTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        files = testing_support::GameContentFiles::Read();
        ASSERT_TRUE(files.LoadAssets(assets));
        ASSERT_TRUE(files.LoadScene(scene, assets));
        harness.Step();
    }

    // A click on a UI element, at the centre of its screen rectangle.
    void Click(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 screen{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        engine::Vec2 world = engine::Camera::Main(scene)->ScreenToWorldPoint({screen, 0.0f}).XY();
        harness.PointerDown(world);
        harness.PointerUp(world);
    }

    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* object = scene.Find(path.substr(0, path.find('/')));
        for (size_t start = path.find('/'); object && start != std::string::npos;) {
            size_t end = path.find('/', start + 1);
            std::string name =
                path.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            engine::GameObject* child = nullptr;
            for (engine::Transform* t : object->GetTransform().Children()) {
                child = t->Owner().Name() == name ? &t->Owner() : child;
            }
            object = child;
            start = end;
        }
        return object;
    }

    testing_support::GameContentFiles files;
    engine::AssetRegistry assets;
};

TEST_F(GameFlowTest, TheSceneOpensOnTheStartMenuAndANewGameStartsTheClock) {
    ASSERT_NE(MoonYearProgressBar::Instance(), nullptr);
    EXPECT_TRUE(MoonYearProgressBar::Instance()->IsStartMenuPaused());
    EXPECT_TRUE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Start Panel/Continue Button")->ActiveSelf());  // nothing saved to continue
    harness.Step(30);
    EXPECT_EQ(MoonYearProgressBar::Instance()->ElapsedSeconds(), 0.0f);

    Click("Canvas/Start Panel/New Game Button");
    harness.Step(60);
    MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());
    EXPECT_FALSE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_NEAR(clock->ElapsedSeconds(), 1.0f, 0.05f);
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(scene.GetTime().VSyncCount(), 0);
    EXPECT_FALSE(game::GameSceneManager::startFreshGameAfterSceneReload);

    Click("Canvas/Clock/Pause");
    EXPECT_TRUE(clock->IsManuallyPaused());
    float held = clock->ElapsedSeconds();
    harness.KeyDown("Space");
    harness.KeyUp("Space");
    harness.Step(30);
    EXPECT_GT(clock->ElapsedSeconds(), held);
}

}  // namespace
