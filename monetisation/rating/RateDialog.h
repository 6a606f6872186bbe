// RateDialog: the rating prompt on screen: a title and five stars on a card over a dimmed background, and
// a control to be asked later. A finger lights the stars up to the one under it; lifting it rates. Input
// is taken only waitTapDuration after Show, so a tap meant for the screen behind is not a rating.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasScaler;
class Text;
}  // namespace engine

namespace VirovIvevez {

class RateStar;

class RateDialog : public engine::Behaviour {
public:
    static constexpr int MinRateScore = 0;
    static constexpr int MaxRateScore = 5;

    float waitTapDuration = 0.5f;  // seconds of scaled time

    void Awake() override;
    virtual void Show(const std::string& title);
    virtual void Hide();
    void PostponeToRate();

    void OnPointerDownStar(int index);
    void OnPointerEnterStar(int index);
    void OnPointerExitStar(int index);
    void OnPointerUpStar(int index);

    void SetRateScore(int rate, bool animate);
    int RateScore() const { return rateScore; }
    bool IsAvailable() const { return isAvailable; }
    bool IsSelecting() const { return isSelecting; }
    const std::vector<engine::Ref<RateStar>>& Stars() const { return stars; }
    engine::Text* Title() const;

private:
    bool isAvailable = false;
    bool isSelecting = false;
    int rateScore = 0;
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<RateStar>> stars;
};

}  // namespace VirovIvevez
