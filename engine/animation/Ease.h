// Ease: the named easing curves tweens run through. Each maps progress 0..1 to 0..1 (the back and
// elastic curves overshoot on the way); inputs outside 0..1 go through the same formulas.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Back curves overshoot by 1.70158 (about 10 %); elastic curves swing with a period of 0.3.
float EaseValue(Ease ease, float t);

}  // namespace engine
