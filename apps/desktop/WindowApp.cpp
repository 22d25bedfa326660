#include "WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "ButtonPress.h"
#include "Input.h"
#include "NoticeAnimation.h"
#include "SceneRenderer.h"
#include "View.h"
#include "WindowIcon.h"
#include "game/Console.h"
#include "game/Game.h"
#include "platform/InstallLayout.h"
#include "platform/StopSignals.h"

namespace vantorel::desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A screen that has not changed for a while, with no input, is stepped less often: the game still gets the
// real time that passed, and any input or change brings the full rate back at once.
constexpr double kQuietFrameSeconds = 1.0 / 20.0;
constexpr double kQuietAfterSeconds = 1.0;
// A longer frame (a stall, a drag of the window) counts as this much, as phone engines cap their frame time.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
constexpr int kSleepWaitMs = 500;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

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
  const float aspect = 800.0f / (1422.0f + kBannerHeight);
  h = 856;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = static_cast<int>(usable.h * 0.9f);
  h = std::clamp(h, 640, 1600);
  w = static_cast<int>(static_cast<float>(h) * aspect);
}

// The game, its screen and its input, one frame at a time.
class WindowGame {
 public:
  WindowGame(Game& game, SDL_Window* window, SDL_Renderer* renderer)
      : game_(game), console_(game), window_(window), renderer_(renderer), sceneRenderer_(renderer, window),
        notice_(game.scene.Find(NoticeAnimation::kElementId)) {}

  int Run();

 private:
  void Handle(const SDL_Event& e);
  void HandleKey(const SDL_KeyboardEvent& key);
  void Activate(Scene::Handle h);
  void Frame(double seconds);
  void UpdateView();
  Vec2 FromWindow(float x, float y) const { return {x * pixelRatio_, y * pixelRatio_}; }
  double Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void StopTyping();

  Game& game_;
  Console console_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SceneRenderer sceneRenderer_;
  bool artTried_ = false;
  NoticeAnimation notice_;
  ViewState view_;
  PointerInput pointer_;
  FieldEditor editor_;
  ViewTransform transform_;
  float pixelRatio_ = 1;
  int outputWidth_ = 1, outputHeight_ = 1;
  bool running_ = true;
  bool backDown_ = false;
  bool redraw_ = true;
  uint64_t lastDrawn_ = 0;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  double lastChange_ = 0;  // when the picture last changed or input last came
};

int WindowGame::Run() {
  double last = Now();
  UpdateView();
  while (running_) {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      // Nothing to show: sleep on the event queue. The game waits too, as an app in the background does.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kSleepWaitMs)) {
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
      }
      last = Now();
      redraw_ = true;
      if (StopSignalReceived()) running_ = false;
      continue;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (StopSignalReceived()) running_ = false;
    if (!running_) break;
    const double start = Now();
    Frame(start - last);
    last = start;
    // With vsync the present has waited already; without it, or when nothing changed, wait out the frame
    // on the event queue so that input still wakes the loop at once.
    const double frame = start - lastChange_ > kQuietAfterSeconds ? kQuietFrameSeconds : kFrameSeconds;
    const double left = frame - (Now() - start);
    if (left > 0.001 && SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000))) Handle(e);
  }
  StopTyping();
  // Closed, or asked to stop by a signal: what the last input asked to save is saved before the end.
  if (!console_.Finish()) std::cerr << "vantorel: the game could not be saved at the end\n";
  return 0;
}

void WindowGame::UpdateView() {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
    outputWidth_ = ww;
    outputHeight_ = wh;
  }
  pixelRatio_ = ww > 0 ? std::max(0.25f, static_cast<float>(outputWidth_) / static_cast<float>(ww)) : 1.0f;
  const Scene& scene = game_.scene;
  transform_ = FitView(scene.canvasWidth, scene.canvasHeight, kBannerHeight, static_cast<float>(outputWidth_),
                       static_cast<float>(outputHeight_));
  pointer_.dragThreshold = 10 * pixelRatio_;
}

void WindowGame::Frame(double elapsed) {
  const float seconds = std::clamp(static_cast<float>(elapsed), 0.0f, kMaxFrameSeconds);
  game_.Frame(seconds, backDown_);
  backDown_ = false;

  Scene& scene = game_.scene;
  notice_.Take(scene.TakeTriggers());
  notice_.Advance(seconds);
  view_.passThrough.clear();
  if (notice_.Target() != Scene::kNone) view_.passThrough.push_back(notice_.Target());
  const Scene::Handle focused = editor_.Focused();
  editor_.Check(scene);
  if (focused != Scene::kNone && editor_.Focused() == Scene::kNone) StopTyping();
  editor_.Advance(seconds);
  pointer_.Advance(scene, view_, seconds);
  UpdateView();

  FrameInput frame;
  frame.scene = &scene;
  frame.transform = transform_;
  frame.view = &view_;
  frame.notice = &notice_;
  frame.hovered = pointer_.Hovered();
  frame.armed = pointer_.Armed();
  frame.focused = editor_.Focused();
  frame.caretOn = editor_.CaretOn();
  frame.outputWidth = static_cast<float>(outputWidth_);
  frame.outputHeight = static_cast<float>(outputHeight_);
  frame.pixelRatio = pixelRatio_;
  frame.seconds = seconds;
  frame.art = &game_.art;
  sceneRenderer_.Build(frame);
  const uint64_t drawn = sceneRenderer_.Fingerprint();
  if (redraw_ || drawn != lastDrawn_) {
    sceneRenderer_.Submit();
    SDL_RenderPresent(renderer_);
    lastDrawn_ = drawn;
    redraw_ = false;
    lastChange_ = Now();
  }
  // The pictures come after the first frame is up, so that they never hold the window back.
  if (!artTried_) {
    artTried_ = true;
    if (const std::string error = sceneRenderer_.LoadArt(game_.art.imageFile); !error.empty()) {
      std::fprintf(stderr, "vantorel: %s; playing on without pictures\n", error.c_str());
    }
  }
}

void WindowGame::Handle(const SDL_Event& e) {
  sceneRenderer_.ProcessEvent(e);
  lastChange_ = Now();
  Scene& scene = game_.scene;
  switch (e.type) {
    case SDL_QUIT:
      // Closing ends the game; Run carries out a save still pending before it returns.
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateView();
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!fingerDown_) pointer_.Cancel();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(e.key);
      break;
    case SDL_TEXTINPUT:
      editor_.Type(scene, e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pointer_.Move(scene, transform_, view_, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                      Now());
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointer_.Down(scene, transform_, view_, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                      Now());
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        Activate(pointer_.Up(scene, transform_, view_,
                             FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), Now()));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        pointer_.Wheel(scene, transform_, view_, FromWindow(static_cast<float>(mx), static_cast<float>(my)),
                       flip * e.wheel.preciseX, flip * e.wheel.preciseY);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger drives the pointer; others are ignored until it lifts.
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      const Vec2 at = FromWindow(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        pointer_.Down(scene, transform_, view_, at, Now());
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          pointer_.Move(scene, transform_, view_, at, Now());
        } else if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          Activate(pointer_.Up(scene, transform_, view_, at, Now()));
        }
      }
      break;
    }
    default:
      break;
  }
}

void WindowGame::HandleKey(const SDL_KeyboardEvent& key) {
  Scene& scene = game_.scene;
  const SDL_Keycode k = key.keysym.sym;
  const bool typing = editor_.Focused() != Scene::kNone;
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    if (key.repeat) return;
    // As on a phone, back first puts the keyboard away.
    if (typing) {
      StopTyping();
    } else {
      backDown_ = true;
    }
    return;
  }
  if (!typing) return;
  if (k == SDLK_BACKSPACE) {
    editor_.Backspace(scene);
  } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
    StopTyping();
  } else if (k == SDLK_v && (key.keysym.mod & KMOD_CTRL)) {
    if (char* clip = SDL_GetClipboardText()) {
      std::string text(clip);
      SDL_free(clip);
      std::replace(text.begin(), text.end(), '\n', ' ');
      editor_.Type(scene, text);
    }
  }
}

void WindowGame::StopTyping() {
  editor_.Blur();
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void WindowGame::Activate(Scene::Handle h) {
  Scene& scene = game_.scene;
  if (h != Scene::kNone && scene.Get(h).kind == ElementKind::InputField) {
    editor_.Focus(h);
    // Where an on-screen keyboard or an input method should keep clear of.
    const Box b = transform_.ToPixels(PlacedBox(scene, view_, h));
    const auto point = [this](float v) { return static_cast<int>(std::clamp(v / pixelRatio_, -1e7f, 1e7f)); };
    SDL_Rect r{point(b.x0), point(b.y0), point(b.Width()), point(b.Height())};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
    return;
  }
  StopTyping();
  if (h == Scene::kNone) return;
  const std::string reply = PressButton(game_, console_, h);
  if (reply.rfind("error:", 0) == 0) std::cerr << "vantorel: " << reply << "\n";
}

}  // namespace

int RunWindow(const CommandLine& commandLine) {
  // Content faults show before any window opens.
  Game game(commandLine.game);
  game.Start();
  ReportStartProblems(game, "vantorel", std::cerr);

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
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    std::cerr << "vantorel: cannot draw into the window: " << SDL_GetError() << "\n";
    return 1;
  }
  WindowGame windowGame(game, window.get(), renderer.get());
  const int status = windowGame.Run();
  if (const int signal = StopSignalReceived()) return 128 + signal;
  return status;
}

}  // namespace vantorel::desktop
