#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The game's resizable window and its renderer. F11 toggles desktop fullscreen; closing the
// window asks the game to quit.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window at the given size (in screen points) with a renderer, vsync off; false
    // with the reason in `error`.
    bool Open(int width, int height, std::string& error);
    SDL_Window* Handle() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }

    // Reacts to the window's own events: the F11 key and closing.
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return quitRequested; }
    bool Fullscreen() const;
    // Switches between the window and the desktop's full screen.
    void SetFullscreen(bool fullscreen);

    // The window's size in screen points, as SDL's mouse events count.
    void WindowSize(int& width, int& height) const;
    // The drawing surface's size in pixels (larger than the window size on high-DPI screens).
    void PixelSize(int& width, int& height) const;
    // Waits for the display's refresh when asked to; changes nothing when it is already so.
    void SetVSync(bool enabled);

    static constexpr const char* Title = "Quillmoor";

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool quitRequested = false;
    bool vsync = false;
};

}  // namespace platform
