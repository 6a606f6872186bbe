/*
 * Turns a yes or no into calls on a single shared platform object. SetConsent passes on both the
 * processing options and the tracking flag without asking which platform it is on; the Android
 * object drops the flag and the iOS object drops the options.
 */
#include "monetisation/consent/FacebookConsentSetter.h"

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "platform/facebook/AudienceNetwork.h"

namespace VirovIvevez {

void AndroidFacebookConsentObject::SetDataProcessingOptions(const std::vector<std::string>& options) {
    platform::facebook::AdSettings::SetDataProcessingOptions(options);
}

void AndroidFacebookConsentObject::SetDataProcessingOptions(const std::vector<std::string>& options,
                                                            int country, int state) {
    platform::facebook::AdSettings::SetDataProcessingOptions(options, country, state);
}

void IosFacebookConsentObject::SetAdvertiserTrackingEnabled(bool) {
    engine::Log::Warning("FacebookConsentSetter: You must remove coment-out if it is production.");
}

FacebookConsentObject& FacebookConsentSetter::Object() {
    if (!object) {
        // A function static is built once per process, so the reset hook is registered a single
        // time even though this block runs again after each reset. Once the hook has emptied the
        // pointer, the next call reads the platform afresh.
        static const engine::ResetWithHost resetWithHost{[] { ResetForTests(); }};
        if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer)
            object = std::make_unique<IosFacebookConsentObject>();
        else
            object = std::make_unique<AndroidFacebookConsentObject>();
    }
    return *object;
}

void FacebookConsentSetter::SetConsent(bool consent) {
    auto& target = Object();
    // Limited data use protects the player who said no; a player who consented has it lifted.
    if (consent)
        target.SetDataProcessingOptions({});
    else
        target.SetDataProcessingOptions({"LDU"}, 0, 0);
    target.SetAdvertiserTrackingEnabled(consent);
}

void FacebookConsentSetter::ResetForTests() { object.reset(); }

}  // namespace VirovIvevez
