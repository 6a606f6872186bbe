#include "engine/core/detail/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// The sonames of Debian's libsdl2-2.0-0 and libsdl2-ttf-2.0-0, which the -dev packages install.
constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";
constexpr const char* kTtfSoname = "libSDL2_ttf-2.0.so.0";

struct Loader {
    std::once_flag started;
    std::once_flag loaded;
    std::once_flag reported;
    std::thread worker;
    SdlLibrary library;
    // A load still under way at exit finishes before the process tears its libraries down.
    ~Loader() {
        if (worker.joinable()) worker.join();
    }
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

SdlLibrary Load() {
    SdlLibrary library;
    // Kept for the rest of the process: textures, fonts and the window live until it ends.
    void* sdl = dlopen(kSdlSoname, RTLD_NOW | RTLD_LOCAL);
    void* ttf = sdl ? dlopen(kTtfSoname, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!sdl || !ttf) {
        library.error = std::string("could not be loaded: ") + dlerror();
        return library;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        void* symbol = dlsym(sdl, name);
        if (!symbol) symbol = dlsym(ttf, name);
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
        if (!symbol && complete) {
            complete = false;
            library.error = std::string("lacks the function ") + name + " (an older SDL2?)";
        }
    };
#define SPRINGLINE_SDL_FIND(name) find(library.name, #name);
    SPRINGLINE_SDL_FUNCTIONS(SPRINGLINE_SDL_FIND)
#undef SPRINGLINE_SDL_FIND
    if (!complete) library = SdlLibrary{.error = library.error};
    return library;
}

void LoadOnce(Loader& loader) {
    std::call_once(loader.loaded, [&] { loader.library = Load(); });
}

}  // namespace

void StartLoadingSdl() {
    auto& loader = TheLoader();
    std::call_once(loader.started, [&] {
        try {
            loader.worker = std::thread([&loader] { LoadOnce(loader); });
        } catch (const std::system_error&) {
            // No thread to spare: the first use loads instead.
        }
    });
}

std::atomic<const SdlLibrary*> loadedSdl{nullptr};

const SdlLibrary& FinishLoadingSdl() {
    auto& loader = TheLoader();
    LoadOnce(loader);  // waits while the worker is inside the same call
    std::call_once(loader.reported, [&] {
        if (!loader.library.Loaded())
            Log::Error("SDL2 {}: install libsdl2-2.0-0 and libsdl2-ttf-2.0-0", loader.library.error);
        loadedSdl.store(&loader.library, std::memory_order_release);
    });
    return loader.library;
}

}  // namespace engine::detail
