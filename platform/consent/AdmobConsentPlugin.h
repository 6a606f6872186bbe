// The publisher's consent plug-in stand-in: the platform class that the AdMob consent checker reaches
// through its bridge object. It offers three static methods, "CheckConsent" (publisher id), "SetConsent"
// (a boolean) and "GetConsent", and answers each one later with a text message "<method>:<STATUS>" sent
// to the scene object called "AdmobConsentObject" (the name the plug-in addresses; the bridge names its
// object so). As the engine delivers messages to scene objects, answers arrive on the main thread, at the
// start of the next frame; a message for a name nobody receives is dropped with one warning.
//
// The status words are "UNKNOWN", "PERSONALIZED", "NON_PERSONALIZED", "INSENSITIVE"; anything else is
// the plug-in failing. What CheckConsent answers is settable ("INSENSITIVE" until set); SetConsent(true)
// turns any other answer into "PERSONALIZED", SetConsent(false) into "NON_PERSONALIZED". Every call and
// message is one JSON line in <data>/sdk/consent.jsonl and one entry in a bounded in-memory tail.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::consent {

class AdmobConsentPlugin {
public:
    using Receiver = std::function<void(const std::string& message)>;

    // The message handler of the scene object called objectName; an empty receiver removes it.
    static void SetReceiver(const std::string& objectName, Receiver receiver);

    static void CheckConsent(const std::string& publisherId);
    static void SetConsent(bool consent);
    static void GetConsent();

    // The status word CheckConsent and GetConsent answer until SetConsent changes it.
    static void SetCheckAnswer(std::string statusWord);
    // Sends the message to the object as the plug-in would (next frame, main thread): for tests of
    // answers the plug-in should never give.
    static void Send(std::string message);

    // Tests: the newest calls ("CheckConsent(pub-…)", "SetConsent(true)", "GetConsent()") and delivered
    // messages ("-> CheckConsent:UNKNOWN"), oldest first; Reset forgets them, the answer and the receivers.
    static std::vector<std::string> Calls();
    static void Reset();

    static constexpr std::string_view TargetObjectName = "AdmobConsentObject";
};

}  // namespace platform::consent
