// LinePainter: turns the finger into the stroke. Touches come from the swipe input as screen pixels and
// land on the plane 10 units in front of the main camera; the stroke keeps points about 0.1 apart and
// never grows longer than maxLineLength (its oldest points go first).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "toolkit/MyEvent.h"

class CustomLine;

namespace TovariUtilities {
class SwipeGetter;
}

class LinePainter : public engine::Behaviour {
public:
    static constexpr const char* LineLengthKey = "LineLength";
    static constexpr float DefaultLineLength = 15;
    // The longer limit that players who keep dying on the first levels get for good.
    static constexpr float AssistLineLength = 30;
    // Distance of the stroke's plane in front of the camera.
    static constexpr float TouchDepth = 10;

    float maxLineLength = 10;  // replaced at every Init
    bool IsFreeLine = true;    // false: straight strokes from the touch-down point (debug menu)

    TovariUtilities::MyEvent<> OnDrawStart;
    TovariUtilities::MyEvent<> OnDrawEnd;

    CustomLine* Line() const { return line.Get(); }
    bool IsDrawing() const { return isDrawing; }
    float MaxLineLength() const { return maxLineLength; }
    void SetMaxLineLength(float length) { maxLineLength = length; }
    // Clears the stroke and takes the limit for this game from the preference store.
    void Init();
    static bool IsNearPoint(engine::Vector3 a, engine::Vector3 b);

    // The swipe input's events, in screen pixels.
    void OnTouchStart(engine::Vector2 screenPosition);
    void OnTouching(engine::Vector2 screenPosition);
    void OnTouchEnd(engine::Vector2 screenPosition);

    // The same in the painter's local space, for callers that already have the point.
    void StartStroke(engine::Vector3 point);
    void MoveStroke(engine::Vector3 point);
    void EndStroke();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // False when there is no main camera to look through.
    bool ToStrokeSpace(engine::Vector2 screenPosition, engine::Vector3& point) const;
    void FreeStroke(engine::Vector3 point);
    void StraightStroke(engine::Vector3 point);
    void TrimToLimit();

    engine::Ref<CustomLine> line;
    bool isDrawing = false;
    engine::Ref<TovariUtilities::SwipeGetter> swipe;
    TovariUtilities::ListenerToken startToken, touchingToken, endToken;
};
