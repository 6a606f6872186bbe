// ConsentChecker: the consent flow's view of one ad network's own consent: whether the network finds the
// player's region sensitive, what consent it holds, and how to tell it the player consented. One checker
// per network, each a single shared instance. They keep their small state in the preference store as
// plain 32-bit integers, saved at once after every write.
//
// A checker's status callback runs on the main thread: the flow shows and hides the consent dialog from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/SerializableTimeSpan.h"
#include "framework/Ternary.h"

namespace VirovIvevez {

class ConsentChecker {
public:
    enum class Status : std::int32_t { Insensitive = 0, Consented = 1, Denied = 2, Unknown = 3, Failed = 4 };
    using InitedAction = std::function<void(Status)>;

    virtual ~ConsentChecker() = default;

    // Asks the network; inited gets its status. The time-out is handed over but no network uses it.
    virtual void Init(const SerializableTimeSpan& timeout, InitedAction inited);
    virtual void SetConsentedAll() {}
    virtual void Reset() {}
    virtual Ternary GetSensitivity() const { return Ternary::False; }
    virtual Status GetConsent() const { return Status::Insensitive; }

    // The network has not decided the region yet, or finds it sensitive and holds no consent.
    bool ShouldShowIndicator() const;
    bool IsDecided() const { return !ShouldShowIndicator(); }
};

const char* ToString(ConsentChecker::Status status);

// The MAX SDK learns the region's sensitivity when it initialises.
class ApplovinConsentChecker : public ConsentChecker {
public:
    static constexpr std::string_view KeyForSensitivity = "ApplovinSensitivity";
    static constexpr std::string_view KeyForConsent = "ApplovinConsent";

    static ApplovinConsentChecker& Instance();

    // Listens for the SDK's initialisation, then starts the ad mediation (which starts the SDK).
    void Init(const SerializableTimeSpan& timeout, InitedAction inited) override;
    void SetConsentedAll() override;
    void Reset() override;
    Ternary GetSensitivity() const override;
    Status GetConsent() const override;

    // What the SDK's initialisation reports, as the checker takes it (on the main thread).
    void OnSdkInitialized(int consentDialogState, const InitedAction& inited);

    // Tests only: forgets what this run learnt from the SDK.
    void ForgetRunStateForTests() { sensitivityOfThisRun = Ternary::Undefined; }

private:
    // An SDK that cannot tell the region's sensitivity reports the region as not sensitive, and nothing
    // is stored so the next start asks again; for this run the checker answers as it reported, or the
    // flow would count consent as undecided for the rest of the run and refuse every ad.
    Ternary sensitivityOfThisRun = Ternary::Undefined;
};

// Asks the publisher's consent plug-in through the bridge object (AdmobConsentObject).
class AdmobConsentChecker : public ConsentChecker {
public:
    static constexpr std::string_view KeyForSensitivity = "AdmobSensitivity";
    static constexpr std::string_view KeyForConsent = "AdmobConsent";
    // The publisher's AdMob account (account data, not a secret).
    static constexpr std::string_view AdmobPublisherIdentifier = "pub-5550917351182764";

    static AdmobConsentChecker& Instance();

    void Init(const SerializableTimeSpan& timeout, InitedAction inited) override;
    void SetConsentedAll() override { SetConsentForAdmob(); }
    void Reset() override;
    Ternary GetSensitivity() const override;
    Status GetConsent() const override;

    // Tells the plug-in the player consented, with no answer awaited, and stores it.
    void SetConsentForAdmob();
    void SetConsentForOtherNetworks() {}
};

// A network without a consent answer of its own: its Init never reports.
class IronsourceConsentChecker : public ConsentChecker {
public:
    static constexpr std::string_view KeyForConsent = "IronsourceConsent";

    static IronsourceConsentChecker& Instance();

    void Init(const SerializableTimeSpan&, InitedAction) override {}
    void SetConsentedAll() override;
    void Reset() override;
    Ternary GetSensitivity() const override { return Ternary::False; }
    Status GetConsent() const override;
};

// The base behaviour throughout: not sensitive, reported at once.
class MopubConsentChecker : public ConsentChecker {
public:
    static MopubConsentChecker& Instance();
};

}  // namespace VirovIvevez
