// LoadSceneManager: changes scenes behind a full-screen colour fade. The screen fades to a colour, the
// scene is loaded (at once, or in the background with progress reports) and the screen fades back.
// Kept across scene loads (keepAcrossSceneLoads in its scene data) so the fade back runs in the new scene;
// the new scene's own copy of the manager removes itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

// The engine keeps one scene loaded at a time: a load replaces every loaded scene.
enum class LoadSceneMode { Single };

// A scene load the engine runs between frames, observed once a frame. The engine builds a scene in
// one go at the end of the frame it was asked in, so progress is 0 until then and 1 from the next frame.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::int64_t doneFromFrame) : doneFromFrame(doneFromFrame) {}
    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.0f; }

private:
    std::int64_t doneFromFrame;
};

class LoadSceneManager : public SingletonComponent<LoadSceneManager> {
public:
    using Action = std::function<void()>;
    using ProgressAction = std::function<void(float progress)>;

    static constexpr std::string_view singletonName = "LoadSceneManager";

    // Scene data: the full-screen cover, above all other UI. It sits on an object of its own (a child):
    // hiding it must not deactivate the manager, whose routines run the fades.
    engine::Ref<engine::Image> panel;

    // Fade out to the colour, load the scene, fade back in; each fade takes duration seconds of scaled
    // time. An unknown scene is logged and the fade back runs over the scene that stayed.
    void LoadScene(std::string_view sceneName, engine::Color fadeColor, float duration);
    // The same with a background load: progress (when given) hears the load's progress once a frame,
    // from the frame the load starts to the frame it is done, that one included; then the fade back
    // starts. An unknown scene is logged, reports no progress, and fades back over the scene that stayed.
    void LoadSceneAsync(std::string_view sceneName, engine::Color fadeColor, ProgressAction progress,
                        float duration);

    // Loads now (at the end of the frame when called inside one); an unknown scene logs
    // "<name> is not found" and answers false.
    bool LoadScene(std::string_view sceneName, LoadSceneMode mode);
    // Starts a background load; nullptr with the same log line for an unknown scene.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode);

    // From fully transparent black to the colour; the panel stays shown.
    void FadeOut(float duration, engine::Color color, Action endAction = {});
    // From the colour to fully transparent black; the panel is hidden at the end.
    void FadeIn(float duration, engine::Color color, Action endAction = {});
    bool IsFading() const { return fadeRoutine.IsRunning(); }

private:
    // A new fade replaces the running one, whose end action then never runs.
    void Fade(float duration, engine::Color from, engine::Color to, bool shownAtEnd, Action endAction);
    void SetPanel(engine::Color color, bool shown);
    engine::Routine ReportUntilLoaded(std::shared_ptr<SceneLoadOperation> operation, ProgressAction progress,
                                      engine::Color fadeColor, float duration);

    engine::RoutineHandle fadeRoutine;
    std::uint64_t fadeSerial = 0;  // which fade fadeRoutine belongs to
};

}  // namespace TovariUtilities
