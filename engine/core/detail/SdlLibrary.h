// SDL2 and SDL2_ttf, loaded at run time rather than linked. Debian's SDL2 brings some fifty libraries with
// it (X11, Wayland, PulseAudio, ALSA and theirs): mapping and relocating them before main took a third of
// a headless start, and a headless run that draws nothing needs none of them (text is measured without
// SDL). A run that draws starts the load on a worker first thing (Runner::PreloadSdl), so the libraries
// map while it opens its store and reads its settings; the first use waits for that load, or loads them
// itself. The engine calls every SDL function through the table.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <string>

// Every SDL2 and SDL2_ttf function the engine calls.
#define SPRINGLINE_SDL_FUNCTIONS(X)       \
    X(SDL_CloseAudioDevice)               \
    X(SDL_ConvertPixels)                  \
    X(SDL_ConvertSurfaceFormat)           \
    X(SDL_CreateRGBSurfaceWithFormat)     \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateRenderer)                 \
    X(SDL_CreateSoftwareRenderer)         \
    X(SDL_CreateTexture)                  \
    X(SDL_CreateWindow)                   \
    X(SDL_Delay)                          \
    X(SDL_DestroyRenderer)                \
    X(SDL_DestroyTexture)                 \
    X(SDL_DestroyWindow)                  \
    X(SDL_FreeSurface)                    \
    X(SDL_GetAudioDeviceStatus)           \
    X(SDL_GetCurrentVideoDriver)          \
    X(SDL_GetError)                       \
    X(SDL_GetHint)                        \
    X(SDL_GetPerformanceCounter)          \
    X(SDL_GetPerformanceFrequency)        \
    X(SDL_GetRendererOutputSize)          \
    X(SDL_InitSubSystem)                  \
    X(SDL_OpenAudioDevice)                \
    X(SDL_OpenURL)                        \
    X(SDL_PauseAudioDevice)               \
    X(SDL_PollEvent)                      \
    X(SDL_QuitSubSystem)                  \
    X(SDL_RWFromConstMem)                 \
    X(SDL_RenderClear)                    \
    X(SDL_RenderCopyExF)                  \
    X(SDL_RenderFillRect)                 \
    X(SDL_RenderFillRectF)                \
    X(SDL_RenderFlush)                    \
    X(SDL_RenderGeometry)                 \
    X(SDL_RenderPresent)                  \
    X(SDL_RenderSetClipRect)              \
    X(SDL_ResetHint)                      \
    X(SDL_SetHintWithPriority)            \
    X(SDL_SetRenderDrawBlendMode)         \
    X(SDL_SetRenderDrawColor)             \
    X(SDL_SetTextureAlphaMod)             \
    X(SDL_SetTextureBlendMode)            \
    X(SDL_SetTextureColorMod)             \
    X(SDL_SetTextureScaleMode)            \
    X(SDL_SetWindowIcon)                  \
    X(SDL_SoftStretchLinear)              \
    X(SDL_UpdateTexture)                  \
    X(SDL_WaitEventTimeout)               \
    X(TTF_CloseFont)                      \
    X(TTF_FontHeight)                     \
    X(TTF_Init)                           \
    X(TTF_OpenFontRW)                     \
    X(TTF_Quit)                           \
    X(TTF_RenderUTF8_Blended)             \
    X(TTF_SizeUTF8)                       \
    X(TTF_WasInit)

namespace engine::detail {

struct SdlLibrary {
#define SPRINGLINE_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    SPRINGLINE_SDL_FUNCTIONS(SPRINGLINE_SDL_MEMBER)
#undef SPRINGLINE_SDL_MEMBER
    // Why the libraries could not be used (then every function is null), or empty.
    std::string error;
    bool Loaded() const { return error.empty(); }
};

// Begins loading on a worker thread, once; without a thread the first use loads.
void StartLoadingSdl();
// The first use: waits for a load under way (or loads), logs a failed load once, and publishes the table.
const SdlLibrary& FinishLoadingSdl();
extern std::atomic<const SdlLibrary*> loadedSdl;

// The libraries' functions, once loaded; every call after the first is one atomic read.
inline const SdlLibrary& Sdl() {
    if (const SdlLibrary* library = loadedSdl.load(std::memory_order_acquire)) return *library;
    return FinishLoadingSdl();
}

}  // namespace engine::detail
