#include "platform/remoteconfig/Installations.h"

#include <utility>

#include "platform/firebase/FirebaseInstallations.h"

namespace platform::remoteconfig {

// The remote configuration asks the SDK's installations service, which keeps the id and token of this
// data folder.
void GetInstallationTokenAsync(bool forceRefresh, std::function<void(TaskStatus, std::string)> completion) {
    firebase::FirebaseInstallations::GetTokenAsync(
        forceRefresh, [completion = std::move(completion)](firebase::InstallationsResult result) {
            if (!completion) return;
            if (result.succeeded) {
                completion(TaskStatus::RanToCompletion, std::move(result.value));
            } else {
                completion(TaskStatus::Faulted, std::move(result.error));
            }
        });
}

}  // namespace platform::remoteconfig
