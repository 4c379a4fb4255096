/*
 * Owns an SDL window and its renderer from opening to destruction. Open has to succeed before
 * sizes are asked for or anything is drawn, while the fullscreen calls do nothing without a
 * window. Closing only sets a flag for the caller to poll, and the fullscreen state is read from
 * SDL each time, not stored.
 */
#include "platform/sdl/Window.h"

namespace platform {

Window::~Window() {
    // The renderer goes before the window it draws to. Either may be null, or the window may stand
    // alone, after a failed Open.
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
}

bool Window::Open(int width, int height, std::string& error) {
    window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return false;
    }
    // No flags: SDL picks the best renderer and falls back to its software one.
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        error = std::string("the window has no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetVSync(renderer, 0);
    return true;
}

void Window::HandleEvent(const SDL_Event& event) {
    // The window's id is compared so that closing another SDL window does not quit.
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE && window &&
         event.window.windowID == SDL_GetWindowID(window))) {
        quitRequested = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat && window) {
        SetFullscreen(!Fullscreen());
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (window && fullscreen != Fullscreen()) {
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool Window::Fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so the whole mask is compared, not just
    // tested for nonzero.
    return window &&
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void Window::PixelSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        WindowSize(width, height);
    }
}

void Window::SetVSync(bool enabled) {
    // The new state is kept only when SDL accepts it, so a refused request is tried again on the
    // next call.
    if (enabled != vsync && SDL_RenderSetVSync(renderer, enabled ? 1 : 0) == 0) {
        vsync = enabled;
    }
}

}  // namespace platform
