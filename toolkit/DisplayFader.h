// DisplayFader: a full-screen overlay image for colour fades (scene changes, the clear animation) and
// white flashes (fever start). A new fade cancels the running one, callback and all; a flash runs
// beside whatever fade is running and never cancels or forgets it.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class DisplayFader : public SingletonComponent<DisplayFader> {
public:
    static constexpr std::string_view singletonName = "DisplayFader";
    using Action = std::function<void()>;

    // Scene data: the overlay, best on an object of its own (the fader's routines must outlive it).
    engine::Ref<engine::Image> panel;

    // From fadeColor to clear (0, 0, 0, 0) over `duration` seconds of scaled time; then the overlay is
    // deactivated and endCallback called.
    void FadeIn(float duration, engine::Color fadeColor, Action endCallback = {});
    // From clear to fadeColor; the overlay stays active, then endCallback.
    void FadeOut(float duration, engine::Color fadeColor, Action endCallback = {});
    // White from alpha 0 up to 0.75 (at the middle of the eased time) and back; then deactivated.
    void Flash(float duration);

    bool IsFading() const { return fadeRoutine.IsRunning(); }

private:
    engine::Routine FadeRoutine(engine::Color start, engine::Color end, float duration, Action callback,
                                bool finishedPanelActive);
    engine::Routine FlashRoutine(engine::Color start, engine::Color end, float duration, Action callback);
    void StartFade(engine::Color start, engine::Color end, float duration, Action callback,
                   bool finishedActive);

    engine::RoutineHandle fadeRoutine;
};

}  // namespace TovariUtilities
