#pragma once

#include <vector>

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

// One active UI object as the walk through the UI meets it: the enabled components the walk reads,
// looked up once while the scene's structure stays the same.
struct UiNode {
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Button* button = nullptr;
    bool masks = false;                    // an enabled RectMask2D clips what is under it
    std::vector<const Graphic*> graphics;  // active and enabled, in the object's component order
    std::vector<UiNode> children;          // active children that have a RectTransform

    // The object and everything under it.
    static UiNode Gather(const GameObject& object);
};

// A root canvas and its gathered tree.
struct UiTree {
    const Canvas* canvas = nullptr;
    UiNode root;
};

}  // namespace engine
