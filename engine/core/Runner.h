// Runner: drives a Host, either in an SDL window (event pump, frame pacing, quit on close) or
// headless at exactly 1/60 s a frame, as fast as the machine allows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Host;

struct RunOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames; otherwise run until quit
    std::string title = "Springline";
    int width = 414;  // the 1242x2208 reference at a third
    int height = 736;
};

struct RunResult {
    bool ok = true;
    std::string error;
    std::int64_t frames = 0;
    double wallSeconds = 0;
};

class Runner {
public:
    // Runs frames until the frame limit, a quit request or the window closing. Called after the
    // first scene is loaded.
    static RunResult Run(Host& host, const RunOptions& options);
    // From now on SIGINT and SIGTERM end a run at the end of its frame, as closing the window does, and
    // the run returns as usual (quit delivered, ok). A second signal before then acts as if uncaught.
    // Call early at start-up, so a signal during loading stops the run before its first frame.
    static void CatchStopSignals();
    // SDL2 and SDL2_ttf are loaded at run time, on first use, not linked: Debian's SDL2 needs some fifty
    // libraries, which a headless run that draws nothing never maps. For a run that will draw, this starts
    // the load on a worker, so they map while the program sets up; the first use waits for it. Call first
    // thing at start-up.
    static void PreloadSdl();
    static bool StopSignalled();
    // Every SDL event of the windowed loop (as const SDL_Event*) goes to each listener, in the order
    // they were added: the input system takes pointers and keys, the UI takes typed text.
    using EventListener = std::function<void(const void* sdlEvent)>;
    static int AddEventListener(EventListener listener);
    static void RemoveEventListener(int id);
    // The window's SDL_Renderer (as void*) while the windowed loop runs, else nullptr. A render system
    // draws each frame into it, presents, and says so with FramePresented(); a frame nobody presented
    // is cleared to a plain colour by the Runner.
    static void* WindowRenderer();
    // Pixels a side of the icon the open window shows (the program's own drawing), else 0.
    static int WindowIconSize();
    static void FramePresented();
};

}  // namespace engine
