/*
 * Runs a scene change as a chain of end actions: the fade out ends by loading the scene, and the
 * load ends by starting the fade in. Every fade goes through Fade, which drives the single panel
 * and lets a new fade replace the running one. fadeSerial tells a finishing fade whether it is
 * still the current one.
 */
#include "toolkit/LoadSceneManager.h"

#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

using engine::Color;

// A load asked for inside frame 100 is done from frame 101, so it reads as unfinished for the rest
// of frame 100.
bool SceneLoadOperation::isDone() const { return engine::Time::frameCount() >= doneFromFrame; }

void LoadSceneManager::LoadScene(std::string_view sceneName, Color fadeColor, float duration) {
    // The name is copied into a string because the action runs when the fade ends, when the
    // caller's view may no longer be valid.
    FadeOut(duration, fadeColor, [this, name = std::string(sceneName), fadeColor, duration] {
        LoadScene(name, LoadSceneMode::Single);
        FadeIn(duration, fadeColor);
    });
}

void LoadSceneManager::LoadSceneAsync(std::string_view sceneName, Color fadeColor, ProgressAction progress,
                                      float duration) {
    FadeOut(duration, fadeColor, [this, name = std::string(sceneName), fadeColor, progress, duration] {
        auto operation = LoadSceneAsync(name, LoadSceneMode::Single);
        if (!operation) {
            // Nothing will load: uncover the scene that stayed rather than leave the screen covered.
            FadeIn(duration, fadeColor);
            return;
        }
        StartRoutine(ReportUntilLoaded(std::move(operation), progress, fadeColor, duration));
    });
}

engine::Routine LoadSceneManager::ReportUntilLoaded(std::shared_ptr<SceneLoadOperation> operation,
                                                    ProgressAction progress, Color fadeColor,
                                                    float duration) {
    while (true) {
        // Reported before the done test so that the final 1 is heard too: a load asked for inside
        // a frame reports 0 in that frame and 1 in the next, then the loop ends.
        if (progress) progress(operation->progress());
        if (operation->isDone()) break;
        co_await engine::NextFrame();
    }
    FadeIn(duration, fadeColor);
}

bool LoadSceneManager::LoadScene(std::string_view sceneName, LoadSceneMode /*mode*/) {
    if (!engine::Scenes::Find(sceneName)) {
        engine::Log::Error("{} is not found", sceneName);
        return false;
    }
    return engine::Host::Current().LoadScene(sceneName);
}

std::shared_ptr<SceneLoadOperation> LoadSceneManager::LoadSceneAsync(std::string_view sceneName,
                                                                     LoadSceneMode mode) {
    auto& host = engine::Host::Current();
    // Asked inside a frame, the host builds the scene at that frame's end; outside one, at once.
    const std::int64_t doneFrom = engine::Time::frameCount() + (host.InFrame() ? 1 : 0);
    if (!LoadScene(sceneName, mode)) return nullptr;
    return std::make_shared<SceneLoadOperation>(doneFrom);
}

void LoadSceneManager::FadeOut(float duration, Color color, Action endAction) {
    Fade(duration, Color::clear(), color, true, std::move(endAction));
}

void LoadSceneManager::FadeIn(float duration, Color color, Action endAction) {
    Fade(duration, color, Color::clear(), false, std::move(endAction));
}

void LoadSceneManager::SetPanel(Color color, bool shown) {
    auto* image = panel.Get();
    if (!image) return;
    image->SetColor(color);
    image->gameObject().SetActive(shown);
}

void LoadSceneManager::Fade(float duration, Color from, Color to, bool shownAtEnd, Action endAction) {
    // Stopping a fade drops its end action, so starting another fade while a scene change is still
    // fading out also cancels that load.
    if (fadeRoutine.IsRunning()) StopRoutine(fadeRoutine);
    fadeRoutine = {};
    // A missing panel does not stop the fade: its time still passes and its end action still runs,
    // so the scene is changed all the same.
    if (!panel.Get())
        engine::Log::Warning("LoadSceneManager: no fade panel; the scene change shows uncovered");
    SetPanel(from, true);

    const std::uint64_t serial = ++fadeSerial;
    auto lerp = ZubUtilities::FloatLerp(
        duration,
        [this, from, to](float ratio) {
            if (auto* image = panel.Get()) image->SetColor(Color::Lerp(from, to, ratio));
        },
        true);
    lerp.OnCompleted([this, serial, shownAtEnd, endAction = std::move(endAction)] {
        if (serial == fadeSerial) fadeRoutine = {};
        // Done before the end action, which may start another fade: switching the panel afterwards
        // could hide it under that new fade.
        if (auto* image = panel.Get()) image->gameObject().SetActive(shownAtEnd);
        if (endAction) endAction();
    });
    // A fade short enough to end in its first step has run its end action already, which may have
    // started the next fade: only a fade still current is remembered.
    auto handle = StartRoutine(lerp);
    // If fade 1 ends in its first step and its end action starts fade 2, fadeSerial is 2 here
    // while serial is 1, so fade 2's handle is not overwritten.
    if (serial == fadeSerial && handle.IsRunning()) fadeRoutine = handle;
}

}  // namespace TovariUtilities
