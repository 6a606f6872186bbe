// RateStar: one star of the rating dialog. It reports pointer down, enter, exit and up with its index, and
// shows itself lit or unlit; lighting an unlit star pops it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"
#include "framework/Event.h"

namespace engine {
class Image;
}

namespace VirovIvevez {

using RateStarEvent = Event<int>;

class RateStar : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerUpHandler {
public:
    static constexpr float PopSeconds = 0.5f;  // scaled time

    int index = 0;
    std::string onSprite;
    std::string offSprite;
    engine::Color onColor = engine::Color::white();
    engine::Color offColor = engine::Color::black();
    engine::Ref<engine::Image> image;

    RateStarEvent onPointerDown;
    RateStarEvent onPointerEnter;
    RateStarEvent onPointerExit;
    RateStarEvent onPointerUp;

    int Index() const { return index; }
    bool IsOn() const { return isOn; }
    void TurnOn(bool animate);
    void TurnOff();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // 1 + 0.1 (1 - 2t)^2 for t seconds into the pop: 1.1 at the start, exactly 1 at the end.
    static float PopScale(float seconds);

private:
    engine::Routine Pop();

    bool isOn = false;
    engine::RoutineHandle popping;
};

}  // namespace VirovIvevez
