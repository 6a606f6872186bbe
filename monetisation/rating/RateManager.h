// RateManager: the prompt that asks the player for one to five stars. Four or five open the game's store
// page; one to three open a feedback mail to the developers instead. The answer and its time are saved
// (the enciphered "RateData" entry), so the prompt comes back only after a wait, and never after a rating.
// The game decides when to call ShowRateDialog; nothing calls it on its own.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/SettingsObject.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez {

class RateDialog;

class RateManager : public SettingsObject<RateManager> {
public:
    static constexpr std::string_view typeName = "RateManager";
    static constexpr std::string_view RateDataKey = "RateData";
    static constexpr std::string_view StoreLinkFormat = "market://details?id={0}";
    static constexpr std::string_view MailLinkFormat = "mailto:{0}?subject={1}&body={2}";
    static constexpr std::string_view FeedbackSubjectFormat = "{0}({1}) Feedback";
    static constexpr std::string_view FeedbackBody = "Please tell us what you didn't like: ";
    // The stock dialog, registered by the manager when nothing else has that path.
    static constexpr std::string_view DefaultDialogTemplate = "Rating/RateDialog";

    enum class RateState : int { Unrated = 0, Rated = 1, Refusal = 2 };

    struct RateData {
        RateState State = RateState::Unrated;
        int RateScore = 0;
        int CountToShow = 0;
        std::string changedStateDateTime = LocalDateTime::MinValue().Format();

        // The saved text read back; text that is not a date reads as the smallest date.
        LocalDateTime ChangedStateDateTime() const;
        void SetChangedStateDateTime(LocalDateTime value) { changedStateDateTime = value.Format(); }
    };

    void Init() override;
    // Shows the prompt when its rules allow it; true when shown.
    bool ShowRateDialog();
    // A star rating from 1 to 5: saved, then the store page (4 and 5) or the feedback mail (1 to 3). Any
    // other score is refused with a warning and changes nothing: a 0 is no answer, never a rating.
    bool Rate(int score);
    // Ask again later.
    void Postpone();
    void OpenReviewPage();
    void OpenMailer(std::string_view subject, std::string_view body);
    // The links as they are opened: every inserted value percent-encoded.
    static std::string StoreLink(std::string_view applicationIdentifier);
    static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

    int CountToShow() const { return data.CountToShow; }
    int RateScore() const { return data.RateScore; }
    const RateData& Data() const { return data; }
    RateDialog* Dialog() const { return dialog.Get(); }
    const std::string& EmailAdress() const { return emailAdress; }
    bool IsValid() const;
    void ResetData();

    // The state change every answer makes: saved at once, with the score event for a real rating.
    void SetState(RateState state, int score);

    friend void from_json(const nlohmann::json& json, RateManager& settings);

    // Settings (the asset's member names).
    std::string rateDialogTemplate{DefaultDialogTemplate};  // a template path; empty: no dialog
    std::string titleLabelText = "Like our game?";
    SerializableTimeSpan intervalOnPostponed = SerializableTimeSpan::CreateFromTotalHours(12);
    SerializableTimeSpan intervalOnRefused = SerializableTimeSpan::OneYear;
    int appStoreId = 0;
    std::string rateLabelText = "Rate now";
    std::string refuseLabelText = "No, thanks";
    std::string postponeLabelText = "Remind me later";
    // The feedback address; {0} is the application identifier.
    std::string emailAdressTemplate = "feedback+{0}@springline.example";

private:
    void Save() const;

    engine::Ref<RateDialog> dialog;
    std::string emailAdress;
    RateData data;
};

void to_json(nlohmann::ordered_json& json, const RateManager::RateData& data);
void from_json(const nlohmann::json& json, RateManager::RateData& data);

// Registers the stock rating dialog under RateManager::DefaultDialogTemplate.
void RegisterRateDialogTemplate();

}  // namespace VirovIvevez
