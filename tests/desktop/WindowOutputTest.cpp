// Which way the window's picture reaches the screen: a graphics card keeps its renderer; a rasteriser on the
// CPU, or none, gives way to the window's own surface; the player's SDL_RENDER_DRIVER wins over both.
#include <gtest/gtest.h>

#include "WindowApp.h"

namespace vantorel::desktop::testing {
namespace {

// Runs a table of driver hint, accelerated flag and OpenGL renderer name through
// ChooseWindowOutput and compares each answer with the expected WindowOutput. The cases fix an
// order: a hint of software gives the surface in small letters or capitals, a renderer that is not
// accelerated gives it even with another hint set, and otherwise the opengl hint outranks a
// renderer name that would lose. The inputs are plain values, so no window is created here.
struct OutputCase {
  const char* what;
  const char* driverHint;
  bool accelerated;
  // Empty when the renderer is not OpenGL, which by itself does not count against an accelerated
  // one. The words LLVM and D3D12 occur in names on both sides of the table, so neither can decide
  // alone.
  const char* glRenderer;
  WindowOutput expected;
};

TEST(WindowOutputRule, FollowsTheRasteriserAndThePlayersDriver) {
  constexpr WindowOutput R = WindowOutput::Renderer, S = WindowOutput::Surface;
  const OutputCase cases[] = {
      {"a graphics card's OpenGL", "", true, "NVIDIA GeForce RTX 3060/PCIe/SSE2", R},
      {"Mesa on a graphics card, LLVM inside", "", true, "AMD Radeon Graphics (radeonsi, renoir, LLVM 15.0.6, DRM 3.49)", R},
      {"Mesa on an Intel chip", "", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", R},
      {"not OpenGL (Direct3D, Metal)", "", true, "", R},
      {"llvmpipe on a virtual display", "", true, "llvmpipe (LLVM 15.0.6, 256 bits)", S},
      {"softpipe", "", true, "softpipe", S},
      {"the old Mesa software rasteriser", "", true, "Software Rasterizer", S},
      {"the system's software OpenGL", "", true, "Apple Software Renderer", S},
      {"Windows' own OpenGL 1.1", "", true, "GDI Generic", S},
      {"Direct3D's CPU driver behind Mesa", "", true, "D3D12 (Microsoft Basic Render Driver)", S},
      {"a graphics card behind Mesa's Direct3D", "", true, "D3D12 (NVIDIA GeForce GTX 1660)", R},
      {"no accelerated renderer", "", false, "", S},
      {"the player asks for software", "software", true, "NVIDIA GeForce RTX 3060/PCIe/SSE2", S},
      {"the same in capitals", "SOFTWARE", true, "", S},
      {"the player asks for OpenGL on llvmpipe", "opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)", R},
      {"the player's driver did not open, nor any other", "opengles2", false, "", S},
  };
  for (const OutputCase& c : cases) {
    EXPECT_EQ(ChooseWindowOutput(c.driverHint, c.accelerated, c.glRenderer), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vantorel::desktop::testing
