// Installation token of the Firebase-style SDK: a token that identifies this installation, kept in the data
// folder. The request completes on a worker thread.
#pragma once

#include <functional>
#include <string>

#include "platform/remoteconfig/FirebaseRemoteConfig.h"

namespace platform::remoteconfig {

// forceRefresh makes a new token. The completion runs once, on a worker thread.
void GetInstallationTokenAsync(bool forceRefresh,
                               std::function<void(TaskStatus, std::string token)> completion);

}  // namespace platform::remoteconfig
