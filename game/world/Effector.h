// Effector: the combo pictures and the floating "+score" texts, a scene singleton. A combo step of 1
// to 3 flips its picture in at the hero's screen point after 0.45 s; a new picture replaces one still
// showing. Combos of 4 and more show nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/MessageDisplayer.h"
#include "toolkit/SingletonComponent.h"

class PlayerFacade;

class Effector : public TovariUtilities::SingletonComponent<Effector> {
public:
    static constexpr std::string_view singletonName = "Effector";
    static constexpr float PictureDelay = 0.45f;  // scaled seconds before a picture shows
    static constexpr float PictureAngle = 30;

    // Scene data.
    engine::Ref<engine::RectTransform> scoreTextPosition;
    engine::Color perfectTextColor = engine::Color::yellow();
    // One per combo step 1 … 3, each under a parent of its own (the parent is placed and turned).
    std::vector<engine::Ref<TovariUtilities::CanvasImage>> perfectMessageImages;
    // Taken on the first frame when not set.
    engine::Ref<PlayerFacade> player;
    engine::Ref<engine::Camera> mainCamera;

    const TovariUtilities::MessageDisplayer::FontSettings& ScoreTextSettings() const {
        return scoreTextSettings;
    }
    TovariUtilities::CanvasImage* CurrentShowImage() const { return currentShowImage.Get(); }
    bool IsShowPerfectText() const { return isShowPerfectText; }

    void ShowPerfectText(int combo);
    void ShowAddScoreText(int score);

protected:
    void Start() override;

private:
    engine::Routine ShowPicture(engine::Ref<TovariUtilities::CanvasImage> picture, float angle);
    void BuildScoreTextSettings();

    TovariUtilities::MessageDisplayer::FontSettings scoreTextSettings;
    engine::Ref<TovariUtilities::CanvasImage> currentShowImage;
    engine::RoutineHandle pictureRoutine;
    bool isShowPerfectText = false;
};
