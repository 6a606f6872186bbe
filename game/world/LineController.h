// LineController: the owner of the drawn stroke, its collider and the rubber line. It turns a finished
// stroke into a rubber line, and when the hero strikes the line it works out the bounce once (power from
// the line's length and where it was struck, push time from the power, the hero's direction from the
// line's normal), plays the line's hit animation, picks a haptic pulse and hands the bounce to the hero
// as one value. The hero never calls back; the debug judge's verdict goes out as an event.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "toolkit/MyEvent.h"

class LineCollider;
class LinePainter;
class PlayerFacade;
class RubberLine;

// One bounce off the rubber line, worked out once when the hero strikes it, as a contact carries its
// point, normal and speed: what the line does and what the hero is handed. Kept for tests.
struct LineBounce {
    float power = 0;                                    // the line's: 0.6 .. maxPower
    float pushTime = 0;                                 // seconds of the line's push
    float bias = 1;                                     // biasCurve at the centre factor
    engine::Vector3 normal = engine::Vector3::up();     // LineNormal at the hit
    float linePower = 1;                                // LinePower at the hit: 3 while giant, else 1
    engine::Vector3 direction = engine::Vector3::up();  // the hero's push, by level (its length counts)
    float heroPushTime = 0;                             // pushTime × bias; 0 on bad curve data
    bool judged = false;   // the debug judge looked at it (switch on, direction off the line's slope)
    bool perfect = false;  // judged, and struck near the middle
};

class LineController : public engine::Behaviour {
public:
    static constexpr float DiscardSeconds = 1;   // a release this soon after a forced conversion discards
    static constexpr float PerfectDistance = 3;  // the debug judge's "perfect" radius around the middle

    // Scene data.
    engine::Ref<LinePainter> painter;
    engine::Ref<::RubberLine> rubberLine;
    engine::Ref<::LineCollider> lineCollider;
    float JumpAnimationTime = 0.2f;
    engine::AnimationCurve biasCurve = engine::AnimationCurve::Constant(0, 1, 1);
    // The hero; looked up on the first frame when not given.
    engine::Ref<PlayerFacade> player;
    // The debug judge's verdict on a bounce: true when the hero struck near the line's middle. Raised
    // before the hero is pushed, only for judged bounces (LineBounce::judged); the combo listens.
    TovariUtilities::MyEvent<bool> OnJudged;

    LinePainter* Painter() const { return painter.Get(); }
    ::RubberLine* RubberLine() const { return rubberLine.Get(); }
    ::LineCollider* LineCollider() const { return lineCollider.Get(); }

    // Game set-up and the giant's start: no stroke, no rubber line, no collider.
    void Init();
    // The rubber line's unit normal on its upper side.
    engine::Vector3 LineNormal() const;
    // The push multiplier: 3 while the hero is giant, else 1.
    float LinePower();
    void ChangeLineFillColor(engine::Color color);
    void SetMaxLineLength(float length);

    // The bounce for a line of this length under the painter's limit, struck this far from its middle.
    LineBounce ComputeBounce(float lineLength, float maxLineLength, float distanceFromMiddle) const;
    const LineBounce& LastBounce() const { return lastBounce; }
    float OldHitTime() const { return oldHitTime; }

    // The line collider's OnHitPlayer (wired on the first frame; only counts while in game).
    void OnHitPlayer();
    void PaintLineToRubberLine();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDrawStart();
    void OnDrawEnd();
    PlayerFacade* Player();
    void Vibrate(float pushTime);
    float HeroPushTime(const LineBounce& bounce);
    bool StruckNearTheMiddle(const PlayerFacade& hero) const;

    float touchStartTime = 0;
    bool isDrawingHit = false;
    float oldHitTime = 0;
    LineBounce lastBounce;
    bool biasWarned = false;
    TovariUtilities::ListenerToken hitToken, drawStartToken, drawEndToken;
};
