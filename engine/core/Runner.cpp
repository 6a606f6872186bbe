#include "engine/core/Runner.h"

#include <signal.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <chrono>
#include <csignal>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/detail/SdlLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/render/detail/AppIcon.h"

namespace engine {
namespace {

struct Listeners {
    std::vector<std::pair<int, Runner::EventListener>> entries;
    int nextId = 1;
};

Listeners& EventListeners() {
    static Listeners listeners;
    return listeners;
}

struct WindowState {
    SDL_Renderer* renderer = nullptr;
    bool presented = false;
    int iconSize = 0;
};

// Pixels a side of the window's icon: window managers scale it to their title bars and task lists.
constexpr int windowIconPixels = 128;
// While suspended the loop sleeps until an event comes, waking this often to see a stop signal.
constexpr int suspendedWaitMilliseconds = 100;

WindowState& Window() {
    static WindowState state;
    return state;
}

// Set by the signal handler, which may do nothing else.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FrameLimitReached(const RunOptions& options, std::int64_t frames) {
    return options.frames && frames >= *options.frames;
}

RunResult RunHeadless(Host& host, const RunOptions& options, std::chrono::steady_clock::time_point start) {
    RunResult result;
    while (!FrameLimitReached(options, result.frames) && !host.QuitRequested() && !stopSignal) {
        host.StepFrame(1.0f / 60.0f);
        ++result.frames;
    }
    result.wallSeconds = SecondsSince(start);
    return result;
}

// SDL's video drivers that show nothing. With no display SDL falls back to one of them, and a windowed run
// would play unseen and report success; they serve tests and servers that ask for them by name.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool DriverAskedFor(std::string_view driver) {
    const char* asked = detail::Sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view list = asked ? asked : "";
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto name = list.substr(0, comma);
        if (std::equal(name.begin(), name.end(), driver.begin(), driver.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The same drawing as the icon installed for the desktop.
void SetWindowIcon(SDL_Window* window) {
    Bitmap icon = DrawAppIcon(windowIconPixels);
    SDL_Surface* surface = detail::Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Window: no icon ({})", detail::Sdl().SDL_GetError());
        return;
    }
    detail::Sdl().SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    detail::Sdl().SDL_FreeSurface(surface);
    Window().iconSize = icon.width;
}

void HandleWindowEvent(Host& host, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            host.SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            host.SendApplicationFocus(false);
            break;
        // Minimised is a desktop's background: the game and its sound stop until the window is back.
        case SDL_WINDOWEVENT_MINIMIZED: host.SetSuspended(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: host.SetSuspended(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(event.data1, event.data2); break;
        default: break;
    }
}

RunResult RunWindowed(Host& host, const RunOptions& options, std::chrono::steady_clock::time_point start) {
    RunResult result;
    if (const auto& sdl = detail::Sdl(); !sdl.Loaded()) {
        result.ok = false;
        result.error = "no window without SDL2, which " + sdl.error;
        return result;
    }
    if (detail::Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        result.ok = false;
        result.error = std::string("no display to open a window on (") + detail::Sdl().SDL_GetError() +
                       "); use --headless to run without one";
        return result;
    }
    if (const char* driver = detail::Sdl().SDL_GetCurrentVideoDriver();
        driver && ShowsNothing(driver) && !DriverAskedFor(driver)) {
        result.ok = false;
        result.error = std::string("no display to open a window on (SDL could start only its ") + driver +
                       " video driver); use --headless to run without one";
        detail::Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    SDL_Window* window = detail::Sdl().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                        SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        result.ok = false;
        result.error = std::string("could not open a window: ") + detail::Sdl().SDL_GetError();
        detail::Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
    }
    SetWindowIcon(window);
    SDL_Renderer* renderer = detail::Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = detail::Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Screen::SetSize(options.width, options.height);
    InputSystem::Of(host);  // mouse, fingers and keys reach the game through its event listener
    Window().renderer = renderer;

    const Uint64 frequency = detail::Sdl().SDL_GetPerformanceFrequency();
    Uint64 previous = detail::Sdl().SDL_GetPerformanceCounter();
    bool running = true;
    bool freshStart = true;  // the first frame, and the first after a suspension: no time has passed
    auto dispatch = [&](const SDL_Event& event) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(host, event.window);
        // A listener may add or remove listeners while it handles the event: call a copy.
        const auto listeners = EventListeners().entries;
        for (const auto& [id, listener] : listeners) listener(&event);
    };
    while (running && !FrameLimitReached(options, result.frames) && !host.QuitRequested() && !stopSignal) {
        SDL_Event event;
        // Suspended, the loop steps no frames and burns no time: it sleeps until the window is back.
        if (host.Suspended() && detail::Sdl().SDL_WaitEventTimeout(&event, suspendedWaitMilliseconds))
            dispatch(event);
        while (detail::Sdl().SDL_PollEvent(&event)) dispatch(event);
        if (!running) break;
        if (host.Suspended()) {
            freshStart = true;
            continue;
        }

        const Uint64 now = detail::Sdl().SDL_GetPerformanceCounter();
        const float delta =
            static_cast<float>(static_cast<double>(now - previous) / static_cast<double>(frequency));
        previous = now;
        Window().presented = false;
        // The time away is not a frame: a game back from the background goes on where it stopped.
        host.StepFrame(std::exchange(freshStart, false) ? 1.0f / 60.0f : delta);
        ++result.frames;

        if (renderer && !Window().presented) {
            // No render system drew this frame: show a plain background rather than stale pixels.
            detail::Sdl().SDL_SetRenderDrawColor(renderer, 0x2b, 0x3a, 0x55, 0xff);
            detail::Sdl().SDL_RenderClear(renderer);
            detail::Sdl().SDL_RenderPresent(renderer);
        }

        const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double frameSeconds = 1.0 / target;
        const double spent = static_cast<double>(detail::Sdl().SDL_GetPerformanceCounter() - now) /
                             static_cast<double>(frequency);
        if (spent < frameSeconds)
            detail::Sdl().SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    Window() = WindowState{};
    if (renderer) detail::Sdl().SDL_DestroyRenderer(renderer);
    detail::Sdl().SDL_DestroyWindow(window);
    detail::Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    result.wallSeconds = SecondsSince(start);
    return result;
}

}  // namespace

int Runner::AddEventListener(EventListener listener) {
    auto& listeners = EventListeners();
    assert(listener && "add a callable event listener; remove one with RemoveEventListener(id)");
    listeners.entries.emplace_back(listeners.nextId, std::move(listener));
    return listeners.nextId++;
}

void Runner::RemoveEventListener(int id) {
    std::erase_if(EventListeners().entries, [id](const auto& entry) { return entry.first == id; });
}

void Runner::PreloadSdl() { detail::StartLoadingSdl(); }

void Runner::CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: if the frame never ends, a second Ctrl-C still ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Runner::StopSignalled() { return stopSignal != 0; }

void* Runner::WindowRenderer() { return Window().renderer; }

int Runner::WindowIconSize() { return Window().iconSize; }

void Runner::FramePresented() { Window().presented = true; }

RunResult Runner::Run(Host& host, const RunOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    Application::SetHeadless(options.headless);
    auto result = options.headless ? RunHeadless(host, options, start) : RunWindowed(host, options, start);
    host.SendApplicationQuit();
    return result;
}

}  // namespace engine
