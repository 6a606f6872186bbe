/*
 * Keeps what each ad network says about consent and turns its start-up answer into one status for
 * the consent flow. AppLovin's answer comes from its SDK and is moved to the main thread, while
 * AdMob's comes through the bridge object. Sensitivity is stored as 1 or -1 and consent only as
 * Consented, so a denial is reported but not remembered. Consent given through the AppLovin or
 * ironSource checker is passed on to AdMob too.
 */
#include "monetisation/consent/ConsentChecker.h"

#include <atomic>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/storage/Preferences.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/PlatformUtility.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/consent/AdmobConsentObject.h"
#include "platform/ads/AdNetwork.h"

namespace VirovIvevez {
namespace {

using engine::Preferences;
using Status = ConsentChecker::Status;

// A missing key reads as 0, and 0 or any number other than 1 and -1 gives Undefined, which the
// flow treats as not decided yet.
Ternary ReadSensitivity(std::string_view key) {
    const int value = Preferences::GetInt(key, 0);
    if (value == 1) return Ternary::True;
    if (value == -1) return Ternary::False;
    return Ternary::Undefined;
}

// Only Consented is ever stored; anything else stored by hand reads as the default.
Status ReadConsent(std::string_view key) {
    return Preferences::GetInt(key, static_cast<int>(Status::Unknown)) == static_cast<int>(Status::Consented)
               ? Status::Consented
               : Status::Unknown;
}

void Store(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

void Forget(std::string_view key) {
    Preferences::DeleteKey(key);
    Preferences::Save();
}

bool IsIos14_5OrLater() {
    return PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform::IPhonePlayer, "14.5");
}

}  // namespace

const char* ToString(ConsentChecker::Status status) {
    switch (status) {
        case Status::Insensitive: return "Insensitive";
        case Status::Consented: return "Consented";
        case Status::Denied: return "Denied";
        case Status::Unknown: return "Unknown";
        case Status::Failed: return "Failed";
    }
    // Reached only by a number outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a new status left unhandled.
    return "?";
}

// Answers before returning, on the caller's stack. A checker that overrides nothing reports
// Insensitive this way.
void ConsentChecker::Init(const SerializableTimeSpan&, InitedAction inited) {
    if (inited) inited(GetConsent());
}

// With sensitivity 1 and no stored consent, GetConsent gives Unknown and the result is true; once
// consent is stored it is false. With sensitivity -1 the stored consent is not looked at.
bool ConsentChecker::ShouldShowIndicator() const {
    const Ternary sensitivity = GetSensitivity();
    if (sensitivity == Ternary::Undefined) return true;
    if (sensitivity != Ternary::True) return false;
    const Status consent = GetConsent();
    return consent == Status::Denied || consent == Status::Unknown;
}

// AppLovin

ApplovinConsentChecker& ApplovinConsentChecker::Instance() {
    // Both statics are set up on the first call. The reset lambda needs no capture because it
    // reaches the instance as a static.
    static ApplovinConsentChecker instance;
    // The sensitivity learnt in a run is that run's: the next host asks again.
    static const engine::ResetWithHost resetWithHost{[] { instance.ForgetRunStateForTests(); }};
    return instance;
}

void ApplovinConsentChecker::Init(const SerializableTimeSpan&, InitedAction inited) {
    // The SDK raises its event on its worker thread; the answer is handled on the main thread, where the
    // flow shows and hides UI. An SDK already up (another part started it first) raises no event: its
    // configuration is read instead. Whichever comes first answers, once.
    engine::Ref<MainThreadActionContainer> queue = MainThreadActionContainer::Instance();
    // The flag is shared because the listener is copied when it is handed over, and a flag held by
    // value would let each copy answer once. The atomic exchange returns false to one caller only,
    // even if the SDK's thread and this one arrive together.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    const auto answer = [queue, inited, answered](const platform::ads::SdkConfiguration& configuration) {
        if (answered->exchange(true)) return;
        auto* container = queue.Get();
        if (!container) {
            engine::Log::Error(
                "ApplovinConsentChecker: no main-thread queue for the SDK's answer; it is dropped");
            return;
        }
        // The configuration is only borrowed for this call, so the number is copied out for the
        // action that runs later.
        const int state = static_cast<int>(configuration.consentDialogState);
        container->AddActionOnUpdate([state, inited] { Instance().OnSdkInitialized(state, inited); });
    };
    // The order matters. Listening before reading leaves no gap in which the SDK could finish
    // unnoticed, and the mediation starts last so that the listener is already in place when it
    // brings the SDK up.
    platform::ads::AdNetwork::AddSdkInitializedListener(answer);
    if (auto configuration = platform::ads::AdNetwork::GetSdkConfiguration()) answer(*configuration);
    AdManager::Instance().InitAdMediation();
}

void ApplovinConsentChecker::OnSdkInitialized(int consentDialogState, const InitedAction& inited) {
    using State = platform::ads::ConsentDialogState;
    const auto state = static_cast<State>(consentDialogState);
    // The SDK's number may be none of the three known states. It is turned away before anything is
    // stored, and inited is not called.
    if (state != State::Unknown && state != State::Applies && state != State::DoesNotApply) {
        engine::Log::Warning(
            "ApplovinConsentChecker: the SDK reported consent-dialog state {}, which means nothing "
            "here; no status is reported",
            consentDialogState);
        return;
    }
    const auto report = [&](Status status) {
        if (inited) inited(status);
    };
    // On this branch each known state ends as Consented. The sensitivity is stored first; for
    // Unknown it stays as it was. DoesNotApply, for example, leaves sensitivity -1 and consent 1
    // in the store.
    if (IsIos14_5OrLater()) {
        if (state == State::DoesNotApply) Store(KeyForSensitivity, -1);
        if (state == State::Applies) Store(KeyForSensitivity, 1);
        SetConsentedAll();
        report(Status::Consented);
        return;
    }
    switch (state) {
        case State::Unknown:
            sensitivityOfThisRun = Ternary::False;
            report(Status::Insensitive);
            return;
        case State::DoesNotApply:
            Store(KeyForSensitivity, -1);
            report(Status::Insensitive);
            return;
        case State::Applies:
            Store(KeyForSensitivity, 1);
            // Consented if an earlier run stored it, otherwise Unknown, which keeps
            // ShouldShowIndicator true.
            report(GetConsent());
            return;
    }
}

void ApplovinConsentChecker::SetConsentedAll() {
    platform::ads::AdNetwork::SetHasUserConsent(true);
    AdmobConsentChecker::Instance().SetConsentForAdmob();
    Store(KeyForConsent, static_cast<int>(Status::Consented));
}

// The value of this run must go as well, or GetSensitivity would still answer from it after the
// stored key is deleted.
void ApplovinConsentChecker::Reset() {
    Forget(KeyForConsent);
    Forget(KeyForSensitivity);
    sensitivityOfThisRun = Ternary::Undefined;
}

// A stored answer outranks the one of this run, which counts only while the store holds neither 1
// nor -1.
Ternary ApplovinConsentChecker::GetSensitivity() const {
    const Ternary stored = ReadSensitivity(KeyForSensitivity);
    return stored != Ternary::Undefined ? stored : sensitivityOfThisRun;
}

Status ApplovinConsentChecker::GetConsent() const { return ReadConsent(KeyForConsent); }

// AdMob

AdmobConsentChecker& AdmobConsentChecker::Instance() {
    static AdmobConsentChecker instance;
    return instance;
}

void AdmobConsentChecker::Init(const SerializableTimeSpan&, InitedAction inited) {
    auto* bridge = AdmobConsentObject::Instance();
    if (!bridge) {
        engine::Log::Error("AdmobConsentChecker: no bridge to the consent plug-in; the check failed");
        if (inited) inited(Status::Failed);
        return;
    }
    // The bridge keeps this callback after use, so a later answer to the same method stores and
    // reports again. It captures only inited and needs nothing from the checker.
    bridge->CheckConsent([inited](AdmobConsentObject::Status answer) {
        using Answer = AdmobConsentObject::Status;
        Status status = Status::Failed;
        switch (answer) {
            case Answer::Unknown:
                // Unknown, Personalized and NonPersonalized all imply a sensitive region, so each
                // stores 1. The consent itself is only reported here; its key is written by
                // SetConsentForAdmob.
                Store(KeyForSensitivity, 1);
                status = Status::Unknown;
                break;
            case Answer::Personalized:
                Store(KeyForSensitivity, 1);
                status = Status::Consented;
                break;
            case Answer::NonPersonalized:
                Store(KeyForSensitivity, 1);
                status = Status::Denied;
                break;
            case Answer::Insensitive:
                Store(KeyForSensitivity, -1);
                status = Status::Insensitive;
                break;
            // A failure stores nothing, so the sensitivity from an earlier answer still stands.
            case Answer::Failed: status = Status::Failed; break;
        }
        if (inited) inited(status);
    });
}

void AdmobConsentChecker::SetConsentForAdmob() {
    if (auto* bridge = AdmobConsentObject::Instance()) bridge->SetConsent(true);
    Store(KeyForConsent, static_cast<int>(Status::Consented));
}

void AdmobConsentChecker::Reset() {
    Forget(KeyForConsent);
    Forget(KeyForSensitivity);
}

Ternary AdmobConsentChecker::GetSensitivity() const { return ReadSensitivity(KeyForSensitivity); }
Status AdmobConsentChecker::GetConsent() const { return ReadConsent(KeyForConsent); }

// ironSource

IronsourceConsentChecker& IronsourceConsentChecker::Instance() {
    static IronsourceConsentChecker instance;
    return instance;
}

void IronsourceConsentChecker::SetConsentedAll() {
    AdmobConsentChecker::Instance().SetConsentForAdmob();
    Store(KeyForConsent, static_cast<int>(Status::Consented));
}

// One key is enough, since this checker stores no sensitivity and reports it as False.
void IronsourceConsentChecker::Reset() { Forget(KeyForConsent); }
Status IronsourceConsentChecker::GetConsent() const { return ReadConsent(KeyForConsent); }

// MoPub

MopubConsentChecker& MopubConsentChecker::Instance() {
    static MopubConsentChecker instance;
    return instance;
}

}  // namespace VirovIvevez
