#pragma once
// Keeping a window within the display it opens on, whatever size the settings ask for.

namespace mk::sdl {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The requested size with each side cut to the display's (a side of 0 or less becomes 1); a display
// side of 0 or less is unknown and caps nothing.
inline WindowSize fitWindowToDisplay(WindowSize requested, WindowSize display) {
    const auto fit = [](int wanted, int room) {
        if (wanted < 1) wanted = 1;
        return room > 0 && wanted > room ? room : wanted;
    };
    return {fit(requested.width, display.width), fit(requested.height, display.height)};
}

} // namespace mk::sdl
