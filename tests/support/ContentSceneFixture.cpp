/*
 * Loads the game's content into the fixture's scene and clicks UI elements found by path.
 * LoadContentScene has to run first, with the assets ahead of the scene, since the scene is built
 * over them. A click then goes from path to object, to the middle of its screen rectangle, and on
 * to the harness.
 */
#include "tests/support/ContentSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

void ContentSceneFixture::LoadContentScene() {
    files = GameContentFiles::Read();
    ASSERT_TRUE(files.LoadAssets(assets));
    ASSERT_TRUE(files.LoadScene(scene, assets));
}

engine::GameObject* ContentSceneFixture::Find(const std::string& path) const {
    const size_t first = path.find('/');
    engine::GameObject* object = scene.Find(path.substr(0, first));
    // For "Canvas/Start Panel" the slash is at 6, so the root is "Canvas" and the child name runs
    // from 7 to the end. A missing child ends the walk with null.
    for (size_t start = first; object && start != std::string::npos;) {
        const size_t end = path.find('/', start + 1);
        const std::string name = path.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        engine::GameObject* child = nullptr;
        for (engine::Transform* t : object->GetTransform().Children()) {
            // Among children sharing a name, the last one listed wins.
            child = t->Owner().Name() == name ? &t->Owner() : child;
        }
        object = child;
        start = end;
    }
    return object;
}

void ContentSceneFixture::Click(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 screen{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    // The harness takes world points and maps them back to the screen itself.
    const engine::Vec2 world = engine::Camera::Main(scene)->ScreenToWorldPoint({screen, 0.0f}).XY();
    harness.PointerDown(world);
    harness.PointerUp(world);
}

}  // namespace testing_support
