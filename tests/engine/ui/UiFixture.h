#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "tests/support/SceneFixture.h"

namespace ui_testing {

// Anchors, pivot, size and position of a RectTransform, as content would give them.
struct RectSpec {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 sizeDelta{100.0f, 100.0f};
    engine::Vec2 anchoredPosition;
};

// A scene with UI built in code. The screen defaults to the canvases' reference size (1920 x 1080), so
// canvas units are pixels unless a test changes the screen. No camera: the harness' pointer positions
// are screen pixels.
class UiFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override { SetScreen(1920, 1080); }

    void SetScreen(int width, int height) {
        scene.Service<engine::UiScreen>().width = width;
        scene.Service<engine::UiScreen>().height = height;
    }

    engine::RectTransform& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& object = scene.CreateObject(name);
        object.AddComponent<engine::Canvas>([&](engine::Canvas& c) { c.sortingOrder = sortingOrder; });
        return object.AddComponent<engine::RectTransform>();
    }

    engine::RectTransform& MakeRect(const std::string& name, engine::RectTransform& parent,
                                    const RectSpec& spec) {
        engine::GameObject& object = scene.CreateObject(name, &parent.GetTransform());
        return object.AddComponent<engine::RectTransform>([&](engine::RectTransform& r) {
            r.SetAnchorMin(spec.anchorMin);
            r.SetAnchorMax(spec.anchorMax);
            r.SetPivot(spec.pivot);
            r.SetSizeDelta(spec.sizeDelta);
            r.SetAnchoredPosition(spec.anchoredPosition);
        });
    }

    // A rectangle placed by its bottom-left corner and size inside the parent's rectangle.
    engine::RectTransform& MakeBox(const std::string& name, engine::RectTransform& parent, engine::Rect box) {
        return MakeRect(name, parent, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, box.Size(), box.Min()});
    }

    engine::Image& MakeImage(const std::string& name, engine::RectTransform& parent, engine::Rect box) {
        return MakeBox(name, parent, box).Owner().AddComponent<engine::Image>();
    }
};

}  // namespace ui_testing
