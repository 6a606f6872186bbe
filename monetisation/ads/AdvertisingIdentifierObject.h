// AdvertisingIdentifierObject: asks the platform for the device's advertising identifier. Its scene object
// carries a fixed name so that a native plug-in can address its answer to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/SceneSingleton.h"

namespace VirovIvevez {

class AdvertisingIdentifierObject : public SceneSingleton<AdvertisingIdentifierObject> {
public:
    static constexpr std::string_view typeName = "AdvertisingIdentifierObject";
    static constexpr std::string_view ObjectName = "AdvertisingIdentifierObject";

    using GotIdAction = std::function<void(const std::string&)>;

    // onGotId receives the identifier on the main thread, on a later frame; the tracking flag and any
    // error of the platform's answer are not passed on.
    void GetAdvertisingIdentifier(GotIdAction onGotId);
    // A native plug-in's answer: logged, and handed to the stored onGotId when there is one.
    void OnRecievePluginCallback(const std::string& message);

    // The native query by object and method name. There is no native plug-in here: it answers at once
    // with empty text.
    void _GetAdvertisingIdentifier(std::string_view objectName, std::string_view callbackMethodName);

    GotIdAction onGotId;

protected:
    void AwakeValidly() override;
};

}  // namespace VirovIvevez
