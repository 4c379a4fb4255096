/*
 * Feeds hand-built SDL events through the translator and checks the mouse, wheel, touch and key
 * state they leave in an engine::Input. The fixture tells the translator the window's size before
 * a test sends its first event, because positions are scaled and flipped by that size. EndFrame
 * marks the end of a frame: a lifted finger stays listed until it is called, so the tests check
 * phases first and end the frame afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Input.h"
#include "platform/sdl/EventTranslator.h"

namespace {

using engine::Vec2;

// A high-DPI window: 640 by 360 points drawn on 1280 by 720 pixels.
class EventTranslatorTest : public ::testing::Test {
protected:
    // Pixels are twice the points on both axes, so a position left unscaled gives a wrong number
    // instead of passing by luck.
    EventTranslatorTest() { translator.SetScreen(640, 360, 1280, 720); }

    void Send(const SDL_Event& event) { translator.Translate(event, input); }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions are
    // whole points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    platform::EventTranslator translator;
    engine::Input input;
};

TEST_F(EventTranslatorTest, MouseButtonsArePressedAtPixelsFromTheBottomLeft) {
    struct Case {
        Uint8 sdlButton;
        int engineButton;
    };
    const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const Case& c : cases) {
        Send(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 20));
        EXPECT_TRUE(input.GetMouseButtonDown(c.engineButton)) << "SDL button " << int(c.sdlButton);
        // x: 10 points * 2 = 20 pixels. y: 20 * 2 = 40 pixels below the top, and 720 - 40 = 680
        // above the bottom.
        EXPECT_EQ(input.MousePosition(), (Vec2{20.0f, 680.0f})) << "points scaled to pixels, y flipped";
        Send(MouseButton(SDL_MOUSEBUTTONUP, c.sdlButton, 10, 20));
        EXPECT_TRUE(input.GetMouseButtonUp(c.engineButton));
        EXPECT_FALSE(input.GetMouseButton(c.engineButton));
        input.EndFrame();
    }
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0));
    for (int button = 0; button < engine::Input::ButtonCount; ++button) {
        EXPECT_FALSE(input.GetMouseButton(button)) << "the side buttons are not one of ours";
    }
}

TEST_F(EventTranslatorTest, MotionAndWheelFollowTheMouse) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The right end of the top edge: 640 * 2 = 1280, and y 0 flips to 720.
    motion.motion.x = 640;
    motion.motion.y = 0;
    Send(motion);
    EXPECT_EQ(input.MousePosition(), (Vec2{1280.0f, 720.0f}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Send(wheel);
    // Only preciseY and the direction change; wheel.y is still 2. The two events add up within one
    // frame, 2.0 - 0.5 = 1.5, which holds only if preciseY is the field that is read.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 0.5f;
    Send(wheel);
    EXPECT_FLOAT_EQ(input.MouseScrollDelta(), 1.5f) << "a flipped wheel turns the other way";
}

TEST_F(EventTranslatorTest, FingersUseTheDrawingSurfaceWithYFlipped) {
    Send(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    // 0.25 * 1280 = 320 across; 0.25 * 720 = 180 below the top, so 720 - 180 = 540.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{320.0f, 540.0f}));
    input.EndFrame();

    Send(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.25f));
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    // The finger went from 0.25 to 0.5 of the width: 640 - 320 = 320 pixels. Its height is
    // unchanged.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{320.0f, 0.0f}));
    input.EndFrame();

    Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.25f));
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    input.EndFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(EventTranslatorTest, FingersAreCancelledWhenTheWindowLosesFocus) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The event names no finger, so the translator has to cancel every touch still down. A
    // cancelled touch keeps its last position: 0.1 * 1280 = 128 and 720 - 72 = 648.
    Send(focus);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(input.GetTouch(1).phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{128.0f, 648.0f}));
}

TEST_F(EventTranslatorTest, KeysAreNamedAsSdlNamesThem) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Letters are named in upper case although SDLK_a is the lower-case code.
    const Case cases[] = {{SDLK_TAB, "Tab"},      {SDLK_SPACE, "Space"},   {SDLK_F11, "F11"},
                          {SDLK_a, "A"},          {SDLK_ESCAPE, "Escape"}, {SDLK_LSHIFT, "Left Shift"},
                          {SDLK_RETURN, "Return"}};
    for (const Case& c : cases) {
        Send(Key(SDL_KEYDOWN, c.key));
        EXPECT_TRUE(input.GetKeyDown(c.name)) << c.name;
        Send(Key(SDL_KEYUP, c.key));
        EXPECT_TRUE(input.GetKeyUp(c.name)) << c.name;
        EXPECT_FALSE(input.GetKey(c.name)) << c.name;
    }
}

}  // namespace
