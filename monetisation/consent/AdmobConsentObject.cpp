/*
 * Carries consent requests to the plug-in and routes its text answers back. A request with a
 * callback stores it in the slot of its method before calling the plug-in, and the method name in
 * the answer picks the slot again. Each method has one slot, so a second request of the same kind
 * replaces the callback of the first.
 */
#include "monetisation/consent/AdmobConsentObject.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "monetisation/consent/ConsentChecker.h"
#include "platform/consent/AdmobConsentPlugin.h"

namespace VirovIvevez {

using Plugin = platform::consent::AdmobConsentPlugin;

void AdmobConsentObject::AwakeValidly() {
    // The plug-in addresses its answers to this name; the consent flow starts before the first scene.
    gameObject().SetName(std::string(ObjectName));
    KeepAcrossSceneLoads();
    // The receiver checks a Ref on each message, so one that arrives after this object is gone is
    // dropped.
    Plugin::SetReceiver(std::string(ObjectName),
                        [self = engine::Ref<AdmobConsentObject>(this)](const std::string& message) {
                            if (auto* bridge = self.Get()) bridge->OnRecievePluginCallback(message);
                        });
}

void AdmobConsentObject::OnDestroy() {
    // Only the current instance removes the receiver. A duplicate being destroyed shares the same
    // name and would otherwise cut off the live object.
    if (IsInstantiated() && Instance() == this) Plugin::SetReceiver(std::string(ObjectName), {});
}

void AdmobConsentObject::CheckConsent(Callback callback) {
    engine::Log::Info("AdmobConsentObject.CheckConsent");
    onChecked = std::move(callback);
    Plugin::CheckConsent(std::string(AdmobConsentChecker::AdmobPublisherIdentifier));
}

void AdmobConsentObject::SetConsent(Callback callback, bool consented) {
    engine::Log::Info("AdmobConsentObject.SetConsent");
    onSet = std::move(callback);
    Plugin::SetConsent(consented);
}

// Leaves onSet as it was, so a callback kept from an earlier request would also get an answer to
// this one.
void AdmobConsentObject::SetConsent(bool consented) {
    engine::Log::Info("AdmobConsentObject.SetConsent");
    Plugin::SetConsent(consented);
}

void AdmobConsentObject::GetConsent(Callback callback) {
    engine::Log::Info("AdmobConsentObject.GetConsent");
    onGot = std::move(callback);
    Plugin::GetConsent();
}

void AdmobConsentObject::OnRecievePluginCallback(const std::string& message) {
    engine::Log::Info("AdmobConsentObject.OnRecievePluginCallback: {}", message);
    const auto colon = message.find(':');
    // In "GetConsent:PERSONALIZED" the colon is at 10, so the method is the first ten characters
    // and the status starts at 11. Without a colon the whole message is the method.
    const std::string_view method = std::string_view(message).substr(0, colon);
    // Everything after the first colon is the status word: "UNKNOWN:x" is no known word, so Failed.
    const Status status =
        colon == std::string::npos ? Status::Failed : Convert(std::string_view(message).substr(colon + 1));
    Callback* callback = nullptr;
    if (method == CheckConsentMethod)
        callback = &onChecked;
    else if (method == SetConsentMethod)
        callback = &onSet;
    else if (method == GetConsentMethod)
        callback = &onGot;
    // A known method whose slot is empty is no error: the pointer is set, and the empty function
    // is skipped below.
    if (!callback) {
        engine::Log::Error("OnRecievePluginCallback: Error: Invalid callback");
        return;
    }
    // A copy: the callback may ask again and so replace itself.
    if (auto call = *callback) call(status);
}

AdmobConsentObject::Status AdmobConsentObject::Convert(std::string_view text) {
    if (text == "INSENSITIVE") return Status::Insensitive;
    if (text == "UNKNOWN") return Status::Unknown;
    if (text == "PERSONALIZED") return Status::Personalized;
    if (text == "NON_PERSONALIZED") return Status::NonPersonalized;
    return Status::Failed;
}

}  // namespace VirovIvevez
