#pragma once
// The window's icon: the app icon's PNG, as the desktop entry shows it.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace vantorel::desktop {

// Sets the icon from a PNG; a file it cannot read gives the message to print, and leaves the window as it is.
std::string SetWindowIcon(SDL_Window* window, const std::filesystem::path& png);

}  // namespace vantorel::desktop
