/*
 * Runs the rating prompt from setup to removal. Awake finds the parts by path, orders the stars
 * and listens to their pointer events, and Show opens input after a delay. isAvailable gates every
 * answer, while isSelecting marks a press that began with the gate open, so a score reaches
 * RateManager only after such a press. Rating and postponing both save through RateManager first
 * and then hide the dialog, which destroys its object.
 */
#include "monetisation/rating/RateDialog.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "framework/ComponentExtensions.h"
#include "framework/InputUtility.h"
#include "monetisation/rating/RateManager.h"
#include "monetisation/rating/RateStar.h"

namespace VirovIvevez {

void RateDialog::Awake() {
    scaler = GetComponent<engine::CanvasScaler>();
    if (auto* object = gameObject().Find("Background")) background = object->GetComponent<engine::Button>();
    if (auto* object = gameObject().Find("Background/Dialog/Title"))
        title = object->GetComponent<engine::Text>();
    if (auto* object = gameObject().Find("Background/Dialog/Stars")) {
        auto found = object->GetComponentsInChildren<RateStar>(true);
        // The order follows the index each star carries, not its place in the hierarchy; stars
        // with equal indices keep the order they were found in.
        std::stable_sort(found.begin(), found.end(),
                         [](const RateStar* a, const RateStar* b) { return a->Index() < b->Index(); });
        for (auto* star : found) stars.emplace_back(star);
    }

    if (auto* ui = scaler.Get()) {
        const bool portrait = engine::Screen::width() < engine::Screen::height();
        // Replaces the value set by the template: a 1080x1920 screen gets 900x1600, and a square
        // one counts as landscape because the comparison is strict.
        ui->referenceResolution = portrait ? engine::Vector2{900, 1600} : engine::Vector2{1600, 900};
    }
    for (auto& entry : stars) {
        auto* star = entry.Get();
        star->onPointerDown.AddListener([this](int index) { OnPointerDownStar(index); });
        star->onPointerEnter.AddListener([this](int index) { OnPointerEnterStar(index); });
        star->onPointerExit.AddListener([this](int index) { OnPointerExitStar(index); });
        star->onPointerUp.AddListener([this](int index) { OnPointerUpStar(index); });
    }
    // With score 0 each star's Index() + 1 is above the score, so the row starts unlit and without
    // a pop.
    SetRateScore(0, false);
    InputUtility::CreateEventSystem(-1);
}

engine::Text* RateDialog::Title() const { return title.Get(); }

void RateDialog::Show(const std::string& titleText) {
    gameObject().SetActive(true);
    if (auto* text = title.Get()) text->SetText(titleText);
    ComponentExtensions::DoAfterSeconds(*this, waitTapDuration, [this] { isAvailable = true; });
}

void RateDialog::Hide() {
    // Closing the gate first turns any pointer event that still arrives into a no-op.
    isAvailable = false;
    engine::Destroy(gameObject());
}

void RateDialog::PostponeToRate() {
    if (!isAvailable) return;
    RateManager::Instance().SetState(RateManager::RateState::Unrated, 0);
    Hide();
}

void RateDialog::OnPointerDownStar(int index) {
    if (!isAvailable) return;
    isSelecting = true;
    SetRateScore(index + 1, true);
}

void RateDialog::OnPointerEnterStar(int index) {
    if (!isAvailable || !isSelecting) return;
    SetRateScore(index + 1, true);
}

// Leaving a star keeps the last score, so the row stays lit until another star is entered.
void RateDialog::OnPointerExitStar(int) {}

void RateDialog::OnPointerUpStar(int) {
    if (!isAvailable) return;
    // A finger that went down before input was taken lifts with no star chosen: that is no answer, and
    // must not be saved as a rating of 0 (which would end the prompt for good and open the mail).
    const bool chose = isSelecting && rateScore > MinRateScore;
    isSelecting = false;
    if (!chose) return;
    RateManager::Instance().Rate(rateScore);
    Hide();
}

void RateDialog::SetRateScore(int rate, bool animate) {
    rateScore = std::clamp(rate, MinRateScore, MaxRateScore);
    for (auto& entry : stars) {
        auto* star = entry.Get();
        if (!star) continue;
        // Indices start at 0 and scores at 1: for a score of 3, indices 0 to 2 light up and 3 and
        // 4 go dark.
        if (star->Index() + 1 > rateScore)
            star->TurnOff();
        else
            star->TurnOn(animate);
    }
}

}  // namespace VirovIvevez
