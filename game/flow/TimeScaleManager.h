// TimeScaleManager: slow motion while the player draws, a scene singleton. A stroke's start eases
// time down to slowTimeScale over slowAnimaitonDuration seconds of real time and zooms the camera in
// a little; its end puts time back to 1 at once. Draw events in the stage-clear state are ignored:
// the clear animation owns the time scale then.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/ISlowMotion.h"
#include "toolkit/MyEvent.h"
#include "toolkit/SingletonComponent.h"

class CameraController;
class LinePainter;

class TimeScaleManager : public TovariUtilities::SingletonComponent<TimeScaleManager>, public ISlowMotion {
public:
    static constexpr std::string_view singletonName = "TimeScaleManager";
    static constexpr float SlowZoomIn = 2;  // world units off the camera's default size
    static constexpr float ZoomBackSeconds = 0.1f;

    float slowTimeScale = 0.5f;
    float slowAnimaitonDuration = 0.5f;  // seconds of real time
    bool CanSlow = true;                 // the tutorial switches it off
    // Taken on the first frame when not set: the scene's follow camera and the line rig's painter.
    engine::Ref<CameraController> cameraController;
    engine::Ref<LinePainter> painter;

    bool IsSlow() const override { return isSlow; }
    float SlowTimeScale() const override { return slowTimeScale; }
    void StartSlow();
    void EndSlow();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SlowDown(float duration);

    bool isSlow = false;
    TovariUtilities::ListenerToken drawStartToken, drawEndToken;
};
