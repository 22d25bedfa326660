#include "WindowApp.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "SceneRenderer.h"
#include "Session.h"
#include "WindowIcon.h"
#include "platform/InstallLayout.h"
#include "platform/StopSignals.h"

namespace vantorel::desktop {

namespace {

// Input, a timed change or an animation wakes the loop; with nothing to do it sleeps on the event queue at
// most this long, so that a stop signal is still seen.
constexpr double kLongestSleepSeconds = 0.5;
// Without vsync (a software renderer) a frame is still at most this often.
constexpr double kFrameSeconds = 1.0 / 60.0;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Pairs SDL_Init with SDL_Quit, which runs only if the start succeeded. It must outlive the window
// and the renderer, so RunWindow declares it before them.
class SdlSession {
 public:
  SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~SdlSession() {
    if (ok_) SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

// Portrait, about nine by sixteen with the banner strip, most of the screen's height.
void InitialWindowSize(int& w, int& h) {
  // The 856 stands only when the display's bounds cannot be read. Otherwise a usable height of
  // 1000 gives 900, and 2000 gives 1800, which the clamp cuts to 1600. The width follows from the
  // clamped height, so the shape holds at either limit.
  const float aspect = 800.0f / (1422.0f + kBannerHeight);
  h = 856;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = static_cast<int>(usable.h * 0.9f);
  h = std::clamp(h, 640, 1600);
  w = static_cast<int>(static_cast<float>(h) * aspect);
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Milliseconds to wait on the event queue, rounded up so that the wait is never short of the rest asked for.
int WaitMs(double seconds) {
  return static_cast<int>(std::ceil(std::clamp(seconds, 0.0, kLongestSleepSeconds) * 1000.0));
}

// SDL's events translated for the session, and the session's frames painted into the window.
// The glyph atlases and the pictures' decoded rows are kept in the game's cache folder, as for screenshots.
FontFiles WindowFonts(ui::Session& session) {
  FontFiles fonts;
  fonts.glyphCache = session.TheGame().dirs.cache;
  return fonts;
}

class WindowGame {
 public:
  WindowGame(ui::Session& session, SDL_Window* window, SDL_Renderer* renderer, WindowOutput output)
      : session_(session), window_(window), renderer_(renderer), output_(output), sceneRenderer_(renderer, window, WindowFonts(session)) {}

  int Run();

 private:
  void Handle(const SDL_Event& e);
  void HandleKey(const SDL_KeyboardEvent& key);
  void Frame(double seconds);
  // Paints `damage` (output pixels) of the frame last built and shows it; an empty damage shows the picture
  // again as it is (the window was exposed).
  void Show(const Box& damage);
  void UpdateView();
  // The platform's text input follows the session's focused field.
  void FollowFocus();
  // A tap that a button refused is told on standard error; the game itself says nothing.
  void Tapped(std::optional<PressResult> result) const;
  double SecondsUntilNextFrame() const {
    return redraw_ || reshow_ ? 0.0
                              : std::min(session_.SecondsUntilNextFrame(), sceneRenderer_.SecondsUntilFontsLoad());
  }

  ui::Session& session_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  WindowOutput output_;
  SceneRenderer sceneRenderer_;
  bool artTried_ = false;
  int outputWidth_ = 1, outputHeight_ = 1;
  bool running_ = true;
  bool redraw_ = true;   // the whole picture is painted again
  bool reshow_ = false;  // the picture is shown again as it is
  uint64_t lastDrawn_ = 0;
  DrawList shown_;  // the picture the window shows
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Scene::Handle typingInto_ = Scene::kNone;
};

int WindowGame::Run() {
  double last = Now();
  UpdateView();
  while (running_) {
    SDL_Event e;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      // Nothing to show: sleep on the event queue. The game waits too, as an app in the background does.
      if (SDL_WaitEventTimeout(&e, WaitMs(kLongestSleepSeconds))) {
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
      }
      last = Now();
      redraw_ = true;
      if (StopSignalReceived()) running_ = false;
      continue;
    }
    while (SDL_PollEvent(&e)) Handle(e);
    if (StopSignalReceived()) running_ = false;
    if (!running_) break;
    const double start = Now();
    Frame(start - last);
    last = start;
    // With vsync the present has waited already. Then sleep on the event queue until the session's next
    // change, so that input still wakes the loop at once; a wake only to look for a stop signal runs no frame.
    const double until = start + std::max(SecondsUntilNextFrame(), kFrameSeconds);
    for (double left = until - Now(); left > 0.0005 && running_; left = until - Now()) {
      if (SDL_WaitEventTimeout(&e, WaitMs(left))) {
        Handle(e);
        break;
      }
      if (StopSignalReceived()) running_ = false;
    }
  }
  session_.Blur();
  FollowFocus();
  // Closed, or asked to stop by a signal: what the last input asked to save is saved before the end.
  if (!session_.Finish()) std::cerr << "vantorel: the game could not be saved at the end\n";
  return 0;
}

void WindowGame::UpdateView() {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
    outputWidth_ = ww;
    outputHeight_ = wh;
  }
  const float ratio = ww > 0 ? std::max(0.25f, static_cast<float>(outputWidth_) / static_cast<float>(ww)) : 1.0f;
  session_.SetOutput(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_), ratio);
}

void WindowGame::Frame(double elapsed) {
  UpdateView();
  const DrawList& list = session_.Frame(elapsed, sceneRenderer_.Measure());
  FollowFocus();
  sceneRenderer_.Paint(list, &session_.TheGame().scene, session_.LastFrameInput().hovered);
  const uint64_t drawn = sceneRenderer_.Fingerprint();
  if (redraw_ || drawn != lastDrawn_) {
    // Only what changed is painted again (the status line's turn, a countdown); a change the draw list does
    // not show (the fonts, the pictures' texture) repaints the whole window.
    const Box whole{0, 0, list.width, list.height};
    const Box damage = redraw_ ? whole : Damage(shown_, list);
    Show(damage.Empty() ? whole : damage);
    shown_ = list;
    lastDrawn_ = drawn;
    redraw_ = false;
  } else if (reshow_) {
    Show(Box{});
  }
  reshow_ = false;
  // The pictures come after the first frame is up, so that they never hold the window back.
  if (!artTried_) {
    artTried_ = true;
    if (const std::string error = sceneRenderer_.LoadArt(session_.TheGame().art.imageFile); !error.empty()) {
      std::fprintf(stderr, "vantorel: %s; playing on without pictures\n", error.c_str());
    } else {
      redraw_ = true;  // the next frame draws them
    }
  }
}

void WindowGame::Show(const Box& damage) {
  if (output_ == WindowOutput::Renderer) {
    // The texture keeps the picture; the back buffer after a present does not.
    sceneRenderer_.Submit(damage);
    SDL_RenderPresent(renderer_);
    return;
  }
  // The surface keeps the picture itself (SDL makes a new one when the window's size changes, and that is a
  // whole repaint).
  const Box painted = sceneRenderer_.Repaint(damage);
  SDL_RenderFlush(renderer_);
  if (reshow_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!painted.Empty()) {
    const auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
    const SDL_Rect r{px(painted.x0), px(painted.y0), px(painted.Width()), px(painted.Height())};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }
}

void WindowGame::Tapped(std::optional<PressResult> result) const {
  if (result && *result != PressResult::Pressed) {
    std::cerr << "vantorel: the button was not pressed: " << PressResultText(*result) << "\n";
  }
}

void WindowGame::FollowFocus() {
  const Scene::Handle focused = session_.Focused();
  if (focused == typingInto_) return;
  typingInto_ = focused;
  if (focused == Scene::kNone) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  // Where an on-screen keyboard or an input method should keep clear of, in window points.
  const Box b = session_.BoxOf(focused);
  const auto point = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
  SDL_Rect r{point(b.x0), point(b.y0), point(b.Width()), point(b.Height())};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void WindowGame::Handle(const SDL_Event& e) {
  sceneRenderer_.ProcessEvent(e);
  const auto at = [](int x, int y, auto&& call) { call(static_cast<float>(x), static_cast<float>(y)); };
  switch (e.type) {
    case SDL_QUIT:
      // Closing ends the game; Run carries out a save still pending before it returns.
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          // The picture is kept (the texture, the surface): only shown again.
          reshow_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateView();
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!fingerDown_) session_.PointerCancel();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The kept picture is gone with them.
      sceneRenderer_.ForgetPicture();
      redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(e.key);
      break;
    case SDL_TEXTINPUT:
      session_.Type(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        at(e.motion.x, e.motion.y, [&](float x, float y) { session_.PointerMove(x, y, Now()); });
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        at(e.button.x, e.button.y, [&](float x, float y) { session_.PointerDown(x, y, Now()); });
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        at(e.button.x, e.button.y, [&](float x, float y) { Tapped(session_.PointerUp(x, y, Now())); });
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        session_.Wheel(static_cast<float>(mx), static_cast<float>(my), flip * e.wheel.preciseX,
                       flip * e.wheel.preciseY);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger drives the pointer; others are ignored until it lifts.
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      const float x = e.tfinger.x * static_cast<float>(ww), y = e.tfinger.y * static_cast<float>(wh);
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        session_.PointerDown(x, y, Now());
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          session_.PointerMove(x, y, Now());
        } else if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          Tapped(session_.PointerUp(x, y, Now()));
        }
      }
      break;
    }
    default:
      break;
  }
  FollowFocus();
}

void WindowGame::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  const bool typing = session_.Focused() != Scene::kNone;
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    // As on a phone, back first puts the keyboard away.
    if (!key.repeat) session_.Back();
    return;
  }
  if (!typing) return;
  if (k == SDLK_BACKSPACE) {
    session_.Backspace();
  } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
    session_.Blur();
  } else if (k == SDLK_v && (key.keysym.mod & KMOD_CTRL)) {
    if (char* clip = SDL_GetClipboardText()) {
      std::string text(clip);
      SDL_free(clip);
      std::replace(text.begin(), text.end(), '\n', ' ');
      session_.Type(text);
    }
  }
}

using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

// The name an OpenGL renderer gives itself; "" for any other.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's software renderer on the window's own surface; null when the platform has no such surface, or only
// one in points on a high-DPI screen (it would be stretched, and blurred).
RendererPtr SurfaceRenderer(SDL_Window* window) {
  // Otherwise SDL may carry the surface through a texture of a 3D renderer, uploaded and presented whole
  // for every changed line. A player's own setting of it stands.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return nullptr;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0 || w < pw || h < ph) return nullptr;
  return renderer;
}

// The window's renderer, by ChooseWindowOutput's rule.
RendererPtr OpenOutput(SDL_Window* window, WindowOutput& output) {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string driver = hint ? hint : "";
  RendererPtr accelerated;
  if (ChooseWindowOutput(driver, true, "") == WindowOutput::Renderer) {
    accelerated.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  }
  output = ChooseWindowOutput(driver, accelerated != nullptr, accelerated ? GlRendererName(accelerated.get()) : "");
  if (output == WindowOutput::Renderer) return accelerated;
  // A window has one renderer at a time.
  accelerated.reset();
  if (RendererPtr surface = SurfaceRenderer(window)) return surface;
  // No surface of the window's own size: SDL's renderers as they come.
  output = WindowOutput::Renderer;
  RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  return renderer;
}

}  // namespace

int RunWindow(const CommandLine& commandLine) {
  // Content faults show before any window opens.
  ui::Session session(commandLine.game);
  std::cerr << session.StartProblems("vantorel");

  InstallStopSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours: they let the loop end and save
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SdlSession sdl;
  if (!sdl.Ok()) {
    std::cerr << "vantorel: cannot open a window: " << SDL_GetError()
              << "\n(no display? `vantorel --headless --screenshot OUT.png` draws without one)\n";
    return 1;
  }
  int w = 0, h = 0;
  InitialWindowSize(w, h);
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("Vantorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    std::cerr << "vantorel: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_SetWindowMinimumSize(window.get(), 240, 450);
  if (const auto icon = FindIcon(ThisProgramsLayout())) {
    if (const std::string fault = SetWindowIcon(window.get(), *icon); !fault.empty()) {
      std::cerr << "vantorel: " << fault << "\n";
    }
  }
  WindowOutput output = WindowOutput::Renderer;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer = OpenOutput(window.get(), output);
  if (!renderer) {
    std::cerr << "vantorel: cannot draw into the window: " << SDL_GetError() << "\n";
    return 1;
  }
  WindowGame windowGame(session, window.get(), renderer.get(), output);
  const int status = windowGame.Run();
  if (const int signal = StopSignalReceived()) return 128 + signal;
  return status;
}

}  // namespace vantorel::desktop
