// AdmobConsentObject: the scene object through which the AdMob consent checker talks to the publisher's
// consent plug-in. Each request keeps its callback and calls the plug-in's static method; the plug-in
// answers later with a text message "<method>:<STATUS>" to this object (hence its fixed name), and the
// callback of that method gets the converted status. A callback stays after use: a later answer of the
// same method reaches it again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/SceneSingleton.h"

namespace VirovIvevez {

class AdmobConsentObject : public SceneSingleton<AdmobConsentObject> {
public:
    static constexpr std::string_view typeName = "AdmobConsentObject";
    static constexpr std::string_view ObjectName = "AdmobConsentObject";
    static constexpr std::string_view CheckConsentMethod = "CheckConsent";
    static constexpr std::string_view SetConsentMethod = "SetConsent";
    static constexpr std::string_view GetConsentMethod = "GetConsent";

    // The plug-in's answer.
    enum class Status : std::int32_t {
        Unknown = 0,
        Personalized = 1,
        NonPersonalized = 2,
        Insensitive = 3,
        Failed = 4
    };
    using Callback = std::function<void(Status)>;

    void CheckConsent(Callback onChecked);
    void SetConsent(Callback onSet, bool consented);
    void SetConsent(bool consented);
    void GetConsent(Callback onGot);

    // A message from the plug-in. One that names no method of ours is logged as an error and dropped.
    void OnRecievePluginCallback(const std::string& message);

    // "INSENSITIVE", "UNKNOWN", "PERSONALIZED", "NON_PERSONALIZED"; anything else is Failed.
    static Status Convert(std::string_view text);

    void OnDestroy() override;

protected:
    void AwakeValidly() override;

private:
    Callback onChecked;
    Callback onSet;
    Callback onGot;
};

}  // namespace VirovIvevez
