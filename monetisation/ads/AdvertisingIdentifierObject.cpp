/*
 * Gets the advertising id by two separate routes. GetAdvertisingIdentifier asks the platform, and
 * the answer crosses from the worker thread to the caller's callback through the main-thread
 * queue. The plug-in route ends in OnRecievePluginCallback, which calls the stored onGotId; a
 * callback given to the first route is not kept in that field.
 */
#include "monetisation/ads/AdvertisingIdentifierObject.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/MainThreadActionContainer.h"
#include "platform/ads/AdNetwork.h"

namespace VirovIvevez {

void AdvertisingIdentifierObject::AwakeValidly() { gameObject().SetName(std::string(ObjectName)); }

void AdvertisingIdentifierObject::GetAdvertisingIdentifier(GotIdAction onGot) {
    if (!onGot) return;
    // Resolved here, on the main thread: the answer comes on the platform's worker thread, which may
    // not find or create scene objects.
    engine::Ref<MainThreadActionContainer> queue = MainThreadActionContainer::Instance();
    platform::ads::RequestAdvertisingIdentifier([queue, onGot = std::move(onGot)](
                                                    const platform::ads::AdvertisingId& answer) {
        auto* container = queue.Get();
        if (!container) {
            engine::Log::Warning("AdIdObject: the main-thread queue is gone; the advertising id is dropped");
            return;
        }
        // The id is copied into the action, because the answer is only a reference and the action
        // runs on a later update, after this callback has returned.
        container->AddActionOnUpdate([onGot, id = answer.id] { onGot(id); });
    });
}

void AdvertisingIdentifierObject::OnRecievePluginCallback(const std::string& message) {
    engine::Log::Info("AdIdObject.OnRecievePluginCallback: {}", message);
    if (onGotId) onGotId(message);
}

void AdvertisingIdentifierObject::_GetAdvertisingIdentifier(std::string_view /*objectName*/,
                                                            std::string_view /*callbackMethodName*/) {
    OnRecievePluginCallback({});
}

}  // namespace VirovIvevez
