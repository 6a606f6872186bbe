/*
 * Runs the start-up consent flow for ads, analytics and remote configuration. Init picks a checker
 * for the configured ad network, works out whether the device's region requires a question, and
 * shows the dialog only when no answer is stored. Once that is settled, control passes to the
 * activation methods, where ads may still wait for the checker's callback or its time-out. The
 * stored consent record, the checker and the dialog reference are shared by all these steps, so
 * the checker is chosen and the record loaded before anything reads them. On the ordinary route
 * HideAll ends the flow by lowering the screen and marking the run initialised.
 */
#include "monetisation/consent/ConsentManager.h"

#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/ui/Button.h"
#include "framework/ComponentExtensions.h"
#include "framework/IOUtility.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/PlatformUtility.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/consent/ConsentDialog.h"
#include "monetisation/consent/SensitiveResion.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/user/SavedRecord.h"

namespace VirovIvevez {
namespace {

using engine::Log;
using Status = ConsentChecker::Status;

// Does not own the manager: it points either into the resource cache or at the object held by
// created.
ConsentManager* instance = nullptr;
std::unique_ptr<ConsentManager> created;  // the instance when no asset ships

// Set by the start-up steps for a run: the next host starts without it, as a new process would.
std::function<void(bool)>& RemoteConfigStart() {
    static std::function<void(bool)> start;
    static const engine::ResetWithHost resetWithHost{[] { start = nullptr; }};
    return start;
}

ConsentManager::Starts& StartsForTests() {
    static ConsentManager::Starts starts;
    return starts;
}
// Three states: empty leaves the choice to ChooseChecker, a null pointer forces a run without a
// checker, and any other pointer is used as given.
std::optional<ConsentChecker*> checkerForTests;
std::optional<bool> decidedForTests;
int initCount = 0;

// The manager and what a test scripted for it are the run's: the host's end forgets both, so the next
// host starts as a new process would. Registered by whichever is touched first.
void ForgetWithHost() {
    // A function-local static, so however often this is called, the handler is registered once.
    static const engine::ResetWithHost resetWithHost{[] {
        ConsentManager::ResetForTests();
        StartsForTests() = {};
        checkerForTests.reset();
        decidedForTests.reset();
        initCount = 0;
    }};
}

}  // namespace

// Reads settings only. The run's state, such as the consent record and the two initialisation
// flags, never comes from the asset.
void from_json(const nlohmann::json& json, ConsentManager& settings) {
    engine::ReadField(json, "consentDialogTemplate", settings.consentDialogTemplate);
    engine::ReadField(json, "timeoutSpan", settings.timeoutSpan);
    engine::ReadField(json, "showsDebugLog", settings.showsDebugLog);
    engine::ReadField(json, "isSensitiveRegionForDebug", settings.isSensitiveRegionForDebug);
    engine::ReadField(json, "regionOverride", settings.regionOverride);
}

ConsentManager& ConsentManager::Instance() {
    if (instance) return *instance;
    ForgetWithHost();
    // The resource cache owns a loaded instance; a test that clears the cache frees it.
    static const bool forgetsFreedInstance = [] {
        // After a cache clear, a pointer to a loaded asset would dangle, so it is dropped and the
        // next Instance() loads again. The manager held by created is not the cache's and stays in
        // place.
        engine::Resources::AddCacheClearedListener([] {
            if (instance != created.get()) instance = nullptr;
        });
        return true;
    }();
    (void)forgetsFreedInstance;
    if (auto* loaded = engine::Resources::LoadSettings<ConsentManager>("Settings/ConsentManager")) {
        instance = loaded;
    } else {
        created = std::make_unique<ConsentManager>();
        instance = created.get();
    }
    return *instance;
}

// With a scripted decision the call is counted and ends before Instance(), so no settings are
// loaded and no flow starts.
void ConsentManager::Init() {
    ++initCount;
    if (decidedForTests) return;
    Instance().RunInit();
}

// The stored record must be settled first; then a chosen checker can still hold the answer at
// false. Until ChooseChecker has run there is no checker, and the record alone decides.
bool ConsentManager::IsDecided() {
    if (decidedForTests) return *decidedForTests;
    auto& manager = Instance();
    if (!manager.consent().IsDecided()) return false;
    return !manager.consentChecker || !manager.consentChecker->ShouldShowIndicator();
}

// Loads the record on first use and keeps it in memory; with no stored record, a default
// ConsentData stands in. The returned reference points into _consent, so don't hold it across a
// reset.
const ConsentData& ConsentManager::consent() {
    if (!_consent)
        _consent = SavedRecord::Load<ConsentData>(ConsentKey, "ConsentManager").value_or(ConsentData{});
    return *_consent;
}

// Dereferences _consent without a check: call consent() first, as the callers here do.
void ConsentManager::SaveConsent() { IOUtility::Prefs::SaveEncryptedObject(ConsentKey, *_consent); }

void ConsentManager::RunInit() {
    if (isInitialized || isInitializing) return;
    isInitializing = true;
    // Must come before the branches below: both the indicator test and ActivateAdManager read the
    // chosen checker.
    ChooseChecker();

    if (PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform::IPhonePlayer, "14.5")) {
        ActivateManagersForIOS14_5Over();
        return;
    }
    // Any stored answer skips the question, a refusal included. For example, a sensitive region
    // with a stored False goes straight to ActivateManagers, which then activates analytics with
    // false.
    if (!IsSensitiveRegionForSorbel() || consent().ConsentToSorbel != Ternary::Undefined) {
        if (consentChecker && consentChecker->ShouldShowIndicator()) ShowIndicator();
        ActivateManagers();
        return;
    }
    // The rest of the flow waits in this callback. It swaps the question for the busy indicator
    // first, because the ad network's check may still take time.
    ShowDialogForConsentToSorbel([this] {
        if (auto* shown = dialog.Get()) shown->HideDialog(0);
        ShowIndicator();
        ActivateManagers();
    });
}

// A test's choice wins over everything, even in the editor. Otherwise the result stays null
// without an ad manager, in the editor, with dummy interstitials or for a mediation type not
// listed, and ads then start without a network check.
void ConsentManager::ChooseChecker() {
    consentChecker = nullptr;
    if (checkerForTests) {
        consentChecker = *checkerForTests;
        return;
    }
    if (!AdManager::Exists() || engine::Application::isEditor()) return;
    auto& ads = AdManager::Instance();
    if (ads.ShouldUseDummyInterstitialAds()) return;
    switch (ads.MediationType()) {
        case AdMediationType::MopubWaterfall: consentChecker = &MopubConsentChecker::Instance(); break;
        case AdMediationType::ApplovinMax: consentChecker = &ApplovinConsentChecker::Instance(); break;
        case AdMediationType::IronsouceWaterfall:
            consentChecker = &IronsourceConsentChecker::Instance();
            break;
        case AdMediationType::AdmobOpenbidding: consentChecker = &AdmobConsentChecker::Instance(); break;
        default: break;
    }
    if (consentChecker) ShowLog("checker chosen");
}

// The region is worked out once and stored, and later calls and runs answer from the record.
// Changing isSensitiveRegionForDebug therefore has no effect until the record is deleted: a stored
// False still wins after the flag is set to true.
bool ConsentManager::IsSensitiveRegionForSorbel() {
    consent();
    if (_consent->IsSensitiveRegionForSorbel != Ternary::Undefined)
        return _consent->IsSensitiveRegionForSorbel == Ternary::True;
    const bool sensitive = engine::Application::isDevelopmentBuild()
                               ? isSensitiveRegionForDebug
                               : SensitiveResion::IsInPrivacySensitiveRegion();
    _consent->IsSensitiveRegionForSorbel = sensitive ? Ternary::True : Ternary::False;
    SaveConsent();
    ShowLog(sensitive ? "the region asks for consent" : "the region does not ask for consent");
    return sensitive;
}

Ternary ConsentManager::IsConsentedToSorbel() { return consent().ConsentToSorbel; }

// Undefined means "not asked yet" to RunInit, so it is refused as an answer. That refusal also
// closes the screen and ends the flow through HideAll, leaving the record unchanged.
void ConsentManager::SetConsentToSorbel(Ternary state) {
    if (state == Ternary::Undefined) {
        Log::Error("Consent.ConsentToSorbel must not be Ternary.Undefined.");
        HideAll();
        return;
    }
    consent();
    _consent->ConsentToSorbel = state;
    SaveConsent();
}

// Where the region does not ask, the stored answer is not consulted. Where it does, only True
// passes; both False and Undefined keep analytics off.
bool ConsentManager::IsAnalyticsConsented() {
    return !IsSensitiveRegionForSorbel() || consent().ConsentToSorbel == Ternary::True;
}

ConsentDialog* ConsentManager::Dialog() {
    if (auto* live = dialog.Get()) return live;
    const engine::Template* original =
        consentDialogTemplate.empty() ? nullptr : engine::Templates::Find(consentDialogTemplate);
    // Said by the one caller that cannot do without it (asking the player); the busy indicator is only
    // a courtesy and goes without.
    if (!original || !engine::Host::CurrentOrNull()) return nullptr;
    auto& object = engine::Instantiate(*original);
    auto* made = object.GetComponent<ConsentDialog>();
    if (!made) {
        Log::Error("ConsentManager: the template \"{}\" has no consent dialog on its root",
                   consentDialogTemplate);
        // The object has already been instantiated, so it is removed here rather than left in the
        // scene with nothing to control it.
        engine::Destroy(object);
        return nullptr;
    }
    dialog = made;
    return made;
}

void ConsentManager::ShowDialogForConsentToSorbel(Action accepted) {
    auto* shown = Dialog();
    if (!shown) {
        // Nobody can answer: nothing that needs the answer starts, and nothing is recorded for the player.
        Log::Error(
            "ConsentManager: no consent dialog can be made (template \"{}\"): the player can't be asked, "
            "and ads and analytics stay off this run",
            consentDialogTemplate);
        HideAll();
        return;
    }
    if (auto* privacy = shown->PrivacyPolicyButton())
        privacy->onClick.AddListener([] { ConsentManager::Instance().OpenPrivacyPolicy(); });
    // The flag sits behind a shared pointer so that every copy of the listener sees the same
    // value. Each showing gets its own flag, so an earlier showing's answer does not block a new
    // one.
    if (auto* accept = shown->AcceptButton()) {
        // One answer per showing: a second tap before the panel goes must not start everything twice.
        auto answered = std::make_shared<bool>(false);
        accept->onClick.AddListener([answered, accepted = std::move(accepted)] {
            if (*answered) return;
            *answered = true;
            // Store the answer before running the callback: ActivateManagers reads it through
            // IsAnalyticsConsented, and would otherwise find Undefined and switch analytics off.
            ConsentManager::Instance().SetConsentToSorbel(Ternary::True);
            if (accepted) accepted();
        });
    }
    shown->ShowBackgrond(0);
    shown->ShowDialog(0);
}

// Keeps the background up while the panel goes, so touches stay blocked between the question and
// the end of the network check.
void ConsentManager::ShowIndicator() {
    auto* shown = Dialog();
    if (!shown) return;
    shown->ShowBackgrond(0);
    shown->ShowIndicator();
    shown->HideDialog(0);
}

// Also completes the flow: after it, Init returns at once for the rest of the run, even if there
// was no dialog to hide.
void ConsentManager::HideAll() {
    // Only a dialog that exists is hidden: hiding must not make one (nor fail without its template).
    if (auto* shown = dialog.Get()) {
        shown->HideIndicator();
        shown->HideBackground(0, true);
    }
    // With the reference dropped, a later Dialog() builds a fresh one instead of reusing the one
    // being destroyed.
    dialog = {};
    isInitializing = false;
    isInitialized = true;
}

// HideAll may run inside the first call, when no check is needed, or much later from the checker's
// callback. Analytics and remote configuration do not wait for it.
void ConsentManager::ActivateManagers() {
    ActivateAdManager([] { ConsentManager::Instance().HideAll(); });
    const bool active = IsAnalyticsConsented();
    ActivateAnalyticsManager(active);
    ActivateRemoteConfigManager(active);
}

// Mediation is initialised before its ad units. Each half can be replaced separately by a test,
// and the other then still calls the real ad manager.
void ConsentManager::StartAds() {
    const auto& starts = StartsForTests();
    if (starts.initAdMediation)
        starts.initAdMediation();
    else
        AdManager::Instance().InitAdMediation();
    if (starts.initAdUnits)
        starts.initAdUnits();
    else
        AdManager::Instance().InitAdUnits();
}

// The done action runs on every way out, including those that start no ads, since the caller
// relies on it to take the busy screen down.
void ConsentManager::ActivateAdManager(Action done) {
    const auto finish = [done] {
        if (done) done();
    };
    if (!AdManager::Exists()) return finish();
    if (engine::Application::isEditor() || !consentChecker) {
        StartAds();
        return finish();
    }
    ConsentChecker* checker = consentChecker;
    // A network that never answers must not keep the busy screen, which holds every touch, up for the rest
    // of the run: past the time-out the check counts as failed, and an answer after that is ignored.
    auto answered = std::make_shared<bool>(false);
    // The watch is set before Init because the checker may answer inside that call. Whichever side
    // comes first sets the shared flag, and the other then does nothing.
    WatchCheck(answered, finish);
    checker->Init(timeoutSpan, [this, checker, finish, answered](Status status) {
        if (*answered) {
            Log::Warning(
                "ConsentManager: the ad network's consent answer ({}) came after the time-out; it is ignored",
                ToString(status));
            return;
        }
        *answered = true;
        ShowLog(std::string("ad network consent: ") + ToString(status));
        switch (status) {
            // These three are settled answers, so ads start even for Denied. Only Unknown needs
            // more from the player, and only Failed leaves ads off.
            case Status::Insensitive:
            case Status::Consented:
            case Status::Denied:
                StartAds();
                finish();
                return;
            case Status::Unknown:
                // A player who already accepted the publisher's question is not asked again. The
                // checker is told before StartAds, so the consent is set by the time mediation is
                // initialised.
                if (consent().ConsentToSorbel == Ternary::True) {
                    checker->SetConsentedAll();
                    StartAds();
                    finish();
                    return;
                }
                // The shared flag is already set here, so the time-out no longer applies and the
                // player may take as long as needed to answer.
                ShowDialogForConsentToSorbel([this, checker, finish] {
                    checker->SetConsentedAll();
                    StartAds();
                    finish();
                });
                return;
            case Status::Failed:
                Log::Warning("ConsentManager: the ad network's consent check failed; no ads this run");
                finish();
                return;
        }
    });
}

void ConsentManager::WatchCheck(const std::shared_ptr<bool>& answered, const Action& finish) {
    float seconds = 0;
    try {
        seconds = timeoutSpan.ToTotalSeconds();
    } catch (const std::exception&) {
    }
    // Written as a negation so that NaN is caught along with zero and negative values. A
    // conversion that throws leaves seconds at 0 and ends here too: a span of -5 s, for instance,
    // becomes 10 s.
    if (!(seconds > 0)) {
        Log::Warning("ConsentManager: timeoutSpan is not a positive duration; {} s are used",
                     DefaultTimeoutSeconds);
        seconds = DefaultTimeoutSeconds;
    }
    auto* queue = MainThreadActionContainer::Instance();
    if (!queue) return;
    ComponentExtensions::DoAfterSecondsRealtime(*queue, seconds, [answered, finish, seconds] {
        if (*answered) return;
        *answered = true;
        Log::Warning(
            "ConsentManager: the ad network's consent check did not answer within {} s; no ads this run",
            seconds);
        finish();
    });
}

// Called with false as well, so the analytics manager is told of a refusal; remote configuration
// is simply not started in that case.
void ConsentManager::ActivateAnalyticsManager(bool active) {
    if (const auto& start = StartsForTests().activateAnalytics)
        start(active);
    else
        AnalyticsManager::Instance().Activate(active);
}

void ConsentManager::ActivateRemoteConfigManager(bool active) {
    if (!active) return;
    if (const auto& start = RemoteConfigStart()) start(true);
}

void ConsentManager::ActivateManagersForIOS14_5Over() {
    // Called for its side effect: the region is worked out and stored, though this route does not
    // branch on the result.
    IsSensitiveRegionForSorbel();
    if (!AdManager::Exists()) {
        Log::Error("Cannot find AdManager.");
        return;
    }
    const auto startAll = [this] {
        StartAds();
        ActivateAnalyticsManager(true);
        ActivateRemoteConfigManager(true);
    };
    if (engine::Application::isEditor()) return startAll();
    if (AdManager::Instance().ShouldUseDummyInterstitialAds() || !consentChecker) {
        SetConsentToSorbel(Ternary::True);
        return startAll();
    }
    consentChecker->Init(timeoutSpan, [this, startAll](Status) {
        SetConsentToSorbel(Ternary::True);
        startAll();
    });
}

void ConsentManager::OpenPrivacyPolicy() { engine::Application::OpenURL(PrivacyPolicyURL); }

void ConsentManager::ResetConsentData() {
    IOUtility::Prefs::DeleteEncryptedKey(ConsentKey);
    MopubConsentChecker::Instance().Reset();
    ApplovinConsentChecker::Instance().Reset();
    IronsourceConsentChecker::Instance().Reset();
    AdmobConsentChecker::Instance().Reset();
    // The copy in memory must go too, or it would keep answering and the next SaveConsent would
    // write the deleted record back.
    _consent.reset();
}

void ConsentManager::Reset() {
    ResetConsentData();
    Init();
}

// Needs both the setting and a development build or the editor, so a release build stays quiet
// even if the asset leaves the setting on.
void ConsentManager::ShowLog(std::string_view text) const {
    if (!showsDebugLog) return;
    if (!engine::Application::isDevelopmentBuild() && !engine::Application::isEditor()) return;
    Log::Info("ConsentManager: {}", text);
}

// Must be set before the flow reaches ActivateRemoteConfigManager, which looks once and does not
// come back if nothing is registered.
void ConsentManager::SetRemoteConfigStart(std::function<void(bool)> start) {
    RemoteConfigStart() = std::move(start);
}

void ConsentManager::SetStartsForTests(Starts starts) {
    ForgetWithHost();
    StartsForTests() = std::move(starts);
}

void ConsentManager::SetCheckerForTests(std::optional<ConsentChecker*> checker) {
    ForgetWithHost();
    checkerForTests = checker;
}

void ConsentManager::ResetForTests() {
    // Uses the raw pointer, not Instance(), so that a reset never creates a manager. The fields
    // are cleared one by one because an instance owned by the resource cache outlives this call
    // and could carry its state into the next run.
    if (instance) {
        if (auto* shown = instance->dialog.Get()) engine::Destroy(shown->gameObject());
        instance->_consent.reset();
        instance->dialog = {};
        instance->isInitializing = false;
        instance->isInitialized = false;
        instance->consentChecker = nullptr;
    }
    instance = nullptr;
    created.reset();
    ApplovinConsentChecker::Instance().ForgetRunStateForTests();
}

void ConsentManager::SetDecidedForTests(std::optional<bool> decided) {
    ForgetWithHost();
    decidedForTests = decided;
    initCount = 0;
}

int ConsentManager::InitCountForTests() { return initCount; }

}  // namespace VirovIvevez
