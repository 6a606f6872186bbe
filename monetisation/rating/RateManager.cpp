/*
 * Decides when the rating prompt may appear and carries out the player's answer. Init loads the
 * saved answer and prepares the feedback address and the stock template, so it has to run before
 * the rest. ShowRateDialog checks the saved state and its age, then reuses or creates a dialog;
 * the dialog answers through Rate or SetState. All answers pass through SetState, which stamps the
 * time that the next ShowRateDialog measures from.
 */
#include "monetisation/rating/RateManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/resources/SettingsJson.h"
#include "framework/IOUtility.h"
#include "monetisation/rating/RateDialog.h"
#include "platform/http/UrlEncoding.h"
#include "platform/mail/Mailer.h"
#include "platform/review/StoreReview.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

using engine::Log;

LocalDateTime RateManager::RateData::ChangedStateDateTime() const {
    return LocalDateTime::Parse(changedStateDateTime).value_or(LocalDateTime::MinValue());
}

void to_json(nlohmann::ordered_json& json, const RateManager::RateData& data) {
    // These keys are the saved format and must match those read in from_json below; renaming one
    // cuts it off from entries already stored.
    json = nlohmann::ordered_json{{"State", static_cast<int>(data.State)},
                                  {"RateScore", data.RateScore},
                                  {"CountToShow", data.CountToShow},
                                  {"changedStateDateTime", data.changedStateDateTime}};
}

void from_json(const nlohmann::json& json, RateManager::RateData& data) {
    int state = static_cast<int>(data.State);
    engine::ReadField(json, "State", state);
    data.State = static_cast<RateManager::RateState>(state);
    engine::ReadField(json, "RateScore", data.RateScore);
    engine::ReadField(json, "CountToShow", data.CountToShow);
    engine::ReadField(json, "changedStateDateTime", data.changedStateDateTime);
}

void from_json(const nlohmann::json& json, RateManager& settings) {
    engine::ReadField(json, "rateDialogTemplate", settings.rateDialogTemplate);
    engine::ReadField(json, "titleLabelText", settings.titleLabelText);
    engine::ReadField(json, "intervalOnPostponed", settings.intervalOnPostponed);
    engine::ReadField(json, "intervalOnRefused", settings.intervalOnRefused);
    engine::ReadField(json, "appStoreId", settings.appStoreId);
    engine::ReadField(json, "rateLabelText", settings.rateLabelText);
    engine::ReadField(json, "refuseLabelText", settings.refuseLabelText);
    engine::ReadField(json, "postponeLabelText", settings.postponeLabelText);
    engine::ReadField(json, "emailAdressTemplate", settings.emailAdressTemplate);
}

void RateManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    // With no stored entry the defaults apply: Unrated, dated at the smallest date.
    data = IOUtility::Prefs::LoadEncryptedObject<RateData>(RateDataKey).value_or(RateData{});
    const std::string& identifier = engine::Application::identifier();
    try {
        // The template comes from settings, so fmt can check it only at run time. Only argument 0
        // is supplied, so a template asking for {1} throws and lands in the catch.
        emailAdress = fmt::format(fmt::runtime(emailAdressTemplate), identifier);
    } catch (const fmt::format_error& error) {
        Log::Error(
            "RateManager.Init: the feedback address template cannot be filled in ({}); using the stock one",
            error.what());
        // A temporary manager supplies the built-in default, since this object's own member may
        // have been overwritten by settings.
        emailAdress = fmt::format(fmt::runtime(RateManager{}.emailAdressTemplate), identifier);
    }
    // A template already registered under the stock path is kept, and nothing is registered when
    // settings name another path.
    if (rateDialogTemplate == DefaultDialogTemplate && !engine::Templates::Find(DefaultDialogTemplate))
        RegisterRateDialogTemplate();
}

bool RateManager::ShowRateDialog() {
    // A fresh or unreadable date is the smallest one, which makes the elapsed time far longer than
    // the default waits, so a new player can be asked at once.
    const TimeSpan sinceChange = LocalDateTime::Now() - data.ChangedStateDateTime();
    switch (data.State) {
        case RateState::Unrated:
            // With the 12 hour default, a prompt postponed at 09:00 is held back at 20:00 (11
            // hours) and allowed again from 21:00, as exactly 12 hours is not less than the wait.
            if (sinceChange < intervalOnPostponed.ToTimeSpan()) return false;
            break;
        case RateState::Rated: return false;
        case RateState::Refusal:
            if (sinceChange < intervalOnRefused.ToTimeSpan()) return false;
            break;
        // The saved state is cast from a plain int, so a number outside the enum can arrive here;
        // it imposes no wait.
        default: break;
    }
    // A dialog that is still alive is shown again instead of stacking a second copy over it.
    RateDialog* shown = dialog.Get();
    if (!shown && !rateDialogTemplate.empty() && engine::Host::CurrentOrNull()) {
        if (auto* copy = engine::Instantiate(rateDialogTemplate)) {
            shown = copy->GetComponent<RateDialog>();
            if (!shown) {
                Log::Error("RateManager: the dialog template \"{}\" holds no RateDialog", rateDialogTemplate);
                // A copy without a RateDialog has nothing that could close it, so it is removed
                // here.
                engine::Destroy(*copy);
            }
        }
    }
    // Reached when the template name is empty, no host is running, or no usable copy could be
    // made. Only these cases send the failure event; a prompt held back by its wait or by an
    // earlier rating returns above without one.
    if (!shown) {
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::FailToShowRateDialogKey);
        return false;
    }
    dialog = shown;
    shown->Show(titleLabelText);
    return true;
}

bool RateManager::Rate(int score) {
    if (score < 1 || score > RateDialog::MaxRateScore) {
        Log::Warning("RateManager.Rate: {} is not a star rating (1 to {}); nothing is saved or opened", score,
                     RateDialog::MaxRateScore);
        return false;
    }
    // Saved before any link is opened, so the answer stands even if the store page or mail never
    // appears.
    SetState(RateState::Rated, score);
    if (score > 3) {
        OpenReviewPage();
    } else {
        // A product named Foo at version 1.2 gives the subject "Foo(1.2) Feedback".
        OpenMailer(fmt::format(FeedbackSubjectFormat, engine::Application::productName(),
                               engine::Application::version()),
                   FeedbackBody);
    }
    return true;
}

// Restarts the postponed wait but does not close an open dialog; RateDialog::PostponeToRate does
// both.
void RateManager::Postpone() { SetState(RateState::Unrated, 0); }

std::string RateManager::StoreLink(std::string_view applicationIdentifier) {
    return fmt::format(StoreLinkFormat, platform::http::PercentEncode(applicationIdentifier));
}

std::string RateManager::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    // The address keeps the characters an address is written with; subject and body are encoded whole, so
    // a "&" or "?" in them cannot end or start a field, and spaces and line breaks survive every client.
    return fmt::format(MailLinkFormat, platform::http::PercentEncode(address, "@+!$'*=^`{|}"),
                       platform::http::PercentEncode(subject), platform::http::PercentEncode(body));
}

void RateManager::OpenReviewPage() {
    platform::review::StoreReview::OpenStorePage(StoreLink(engine::Application::identifier()));
}

void RateManager::OpenMailer(std::string_view subject, std::string_view body) {
    // The recipient is filled in by Init; before that it is empty.
    platform::mail::Mailer::Compose(MailLink(emailAdress, subject, body));
}

bool RateManager::IsValid() const {
    if (rateDialogTemplate.empty() || !engine::Templates::Find(rateDialogTemplate)) {
        Log::Error("RateManager: set the dialog template (rateDialogTemplate)");
        return false;
    }
    // Whether the template holds the dialog shows only in a copy, which needs a running scene.
    if (engine::Host::CurrentOrNull()) {
        auto* copy = engine::Instantiate(rateDialogTemplate);
        const bool holdsDialog = copy && copy->GetComponent<RateDialog>();
        // Destroyed before the result is judged, so the trial copy is removed whether or not the
        // check passes.
        if (copy) engine::Destroy(*copy);
        if (!holdsDialog) {
            Log::Error("RateManager: the dialog template must hold a RateDialog");
            return false;
        }
    }
    const auto& identifier = engine::Application::identifier();
    // The id matters only on iPhone; on other platforms an appStoreId of 0 passes.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer && !identifier.empty() &&
        appStoreId == 0) {
        Log::Error("RateManager: set a valid App Store id (appStoreId)");
        return false;
    }
    return true;
}

void RateManager::ResetData() {
    IOUtility::Prefs::DeleteEncryptedKey(RateDataKey);
    // The copy in memory has to go too, or the next Save would write the old answer back.
    data = RateData{};
}

void RateManager::SetState(RateState state, int score) {
    data.State = state;
    data.RateScore = score;
    // Counts state changes, not appearances: a prompt left unanswered does not raise it.
    data.CountToShow += 1;
    data.SetChangedStateDateTime(LocalDateTime::Now());
    if (score > 0) AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PostRateScoreKey, score);
    Save();
}

void RateManager::Save() const { IOUtility::Prefs::SaveEncryptedObject(RateDataKey, data); }

}  // namespace VirovIvevez
