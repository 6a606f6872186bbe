// ConsentManager: decides, once per run, whether and when ads, analytics and remote configuration may
// start, and asks the player where the rules require it. Two consents meet here: the publisher's own,
// asked with the consent dialog when the device's region is privacy-sensitive and stored in the
// enciphered "consent" record; and the ad network's, read and set through the checker of the configured
// network. The flow ends by starting the ad mediation and its ad units, activating analytics with the
// player's consent and starting the remote configuration's AB-test fetch.
//
// Settings come from Settings/ConsentManager.json (the class defaults when missing). Init and IsDecided
// are static, as the ad manager calls them; everything else is on Instance(), which resolves the settings
// and runs nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/Ternary.h"
#include "monetisation/consent/ConsentChecker.h"
#include "monetisation/consent/ConsentData.h"

namespace VirovIvevez {

class ConsentDialog;

class ConsentManager {
public:
    static constexpr std::string_view typeName = "ConsentManager";
    static constexpr std::string_view ConsentKey = "consent";
    static constexpr std::string_view PrivacyPolicyURL = "https://springline.example/privacy-policy";

    using Action = std::function<void()>;

    // The one instance: the settings asset's, or the class defaults'.
    static ConsentManager& Instance();

    // Runs the consent flow, once per run: returns at once while it runs or once it has completed.
    static void Init();
    // The stored consent is settled and the chosen checker (if any) needs no indicator.
    static bool IsDecided();

    bool IsSensitiveRegionForSorbel();
    Ternary IsConsentedToSorbel();
    void SetConsentToSorbel(Ternary state);
    // Whether the player's answer lets analytics (and the attribution's measurement) run: the region does
    // not ask, or the player accepted.
    bool IsAnalyticsConsented();

    void ShowDialogForConsentToSorbel(Action accepted);
    void ShowIndicator();
    void HideAll();
    void ActivateManagers();
    void ActivateAdManager(Action done);
    void ActivateAnalyticsManager(bool active);
    void ActivateRemoteConfigManager(bool active);
    void OpenPrivacyPolicy();
    void ResetConsentData();
    void Reset();
    void ShowLog(std::string_view text) const;

    // The dialog, made from its template on first use (and again once destroyed); null without a template.
    ConsentDialog* Dialog();
    // The dialog if one is up now; never makes one.
    ConsentDialog* LiveDialog() const { return dialog.Get(); }
    const ConsentData& consent();
    ConsentChecker* Checker() const { return consentChecker; }
    bool IsInitializing() const { return isInitializing; }
    bool IsInitialized() const { return isInitialized; }

    // Remote configuration lives in a layer that registers its start here: called once per run, only when
    // the player's analytics consent allows it, with the AB-test flag (true). Unset: nothing starts.
    static void SetRemoteConfigStart(std::function<void(bool)> start);

    // Settings (the asset's member names).
    std::string consentDialogTemplate;  // the template's path in the template store; empty: none
    // How long the ad network's consent check may take (real time); past it, no ads this run.
    SerializableTimeSpan timeoutSpan = SerializableTimeSpan::CreateFromTotalSeconds(10);
    bool showsDebugLog = false;
    bool isSensitiveRegionForDebug = false;
    std::string regionOverride;  // a region code in place of the device's (desktop testing); empty: none

    friend void from_json(const nlohmann::json& json, ConsentManager& settings);

    // Tests only. What the flow starts, in place of the ad manager, the analytics manager and the
    // remote-configuration hook (an empty member keeps the real one).
    struct Starts {
        std::function<void()> initAdMediation;
        std::function<void()> initAdUnits;
        std::function<void(bool)> activateAnalytics;
    };
    static void SetStartsForTests(Starts starts);
    // The checker the flow uses in place of its choice by the ad network (nullptr: none); empty: choose.
    static void SetCheckerForTests(std::optional<ConsentChecker*> checker);
    // Forgets the run: the flow may run again, the record is read afresh, the dialog is let go.
    static void ResetForTests();
    // An answer for IsDecided in place of the flow's, for tests of the ads that do not run the flow
    // (empty: the flow's again); while one is set, Init only counts its calls. Also resets the count.
    static void SetDecidedForTests(std::optional<bool> decided);
    static int InitCountForTests();

private:
    void RunInit();
    void ChooseChecker();
    void ActivateManagersForIOS14_5Over();
    void StartAds();
    void SaveConsent();
    // Ends the wait for the checker as failed once timeoutSpan of real time has gone without its answer.
    void WatchCheck(const std::shared_ptr<bool>& answered, const Action& finish);

    static constexpr float DefaultTimeoutSeconds = 10;

    std::optional<ConsentData> _consent;
    engine::Ref<ConsentDialog> dialog;
    bool isInitializing = false;
    bool isInitialized = false;
    ConsentChecker* consentChecker = nullptr;
};

}  // namespace VirovIvevez
