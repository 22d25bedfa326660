#pragma once
// `vantorel`: the game in a window.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "CommandLine.h"

namespace vantorel::desktop {

// Runs until the window is closed; returns the exit status.
int RunWindow(const CommandLine& commandLine);

// How the window's picture reaches the screen.
enum class WindowOutput {
  // A graphics card's renderer: a change is painted into a texture that keeps the picture, and the picture is
  // presented whole, in step with the display.
  Renderer,
  // SDL's software renderer on the window's own surface: a change is painted in place and only its rectangle
  // is sent to the display.
  Surface,
};

// Whether an OpenGL renderer's name (GL_RENDERER) is a rasteriser that runs on the CPU, as Mesa's are on a
// machine or a virtual display without a graphics card.
inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

inline bool RasterisesOnCpu(std::string_view glRenderer) {
  const std::string name = LowerCase(glRenderer);
  // Mesa's (llvmpipe, softpipe, swrast, "Software Rasterizer"), the systems' own fallbacks, and Direct3D's
  // CPU driver under Mesa's Direct3D layer.
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic", "basic render driver"}) {
    if (name.find(cpu) != std::string::npos) return true;
  }
  return false;
}

// The rule. With no accelerated renderer (`accelerated`) there is only the surface. The player's
// SDL_RENDER_DRIVER (`driverHint`, "" when unset) is followed: "software" is the surface, any other driver the
// renderer. Otherwise a graphics card draws, unless it rasterises on the CPU (`glRenderer`, "" when it is not
// OpenGL): then every pixel is the CPU's either way, and the surface sends a changed line where the renderer
// sends the whole window.
inline WindowOutput ChooseWindowOutput(std::string_view driverHint, bool accelerated, std::string_view glRenderer) {
  if (!accelerated) return WindowOutput::Surface;
  if (!driverHint.empty()) {
    return LowerCase(driverHint) == "software" ? WindowOutput::Surface : WindowOutput::Renderer;
  }
  return RasterisesOnCpu(glRenderer) ? WindowOutput::Surface : WindowOutput::Renderer;
}

}  // namespace vantorel::desktop
