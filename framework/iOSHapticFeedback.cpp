/*
 * Keeps a set of iOS feedback generators alive alongside one registered component and fires them
 * on request. Create, run from Awake, registers the component, then makes and prepares the
 * generators; OnDestroy releases them. Creation, triggering and release all consult
 * usedFeedbackTypes through IsUsed, so those settings have to stay the same from Create to
 * OnDestroy for the releases to match what was made.
 */
#include "framework/iOSHapticFeedback.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/haptics/Haptics.h"

namespace VirovIvevez {

using platform::haptics::IOSFeedbackGenerators;

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects are initialised.
engine::Ref<iOSHapticFeedback>& iOSHapticFeedback::instance() {
    static engine::Ref<iOSHapticFeedback> live;
    return live;
}

iOSHapticFeedback& iOSHapticFeedback::Instance() {
    if (auto* live = instance().Get()) return *live;
    engine::Log::Warning("No iOS Haptic Feedback instance available. Creating one.");
    // The new component is not registered here; its Create does that.
    return engine::CreateObject("iOS Haptic Feedback").AddComponent<iOSHapticFeedback>();
}

bool iOSHapticFeedback::IsSupported() { return IOSFeedbackGenerators::IsSupported(); }

void iOSHapticFeedback::Create() {
    // The test against this lets the registered component pass. A duplicate leaves before
    // generatorsMade is set, and its whole scene object goes, not just the component.
    if (auto* live = instance().Get(); live && live != this) {
        engine::Log::Warning("There is already an instance of iOSHapticFeedback.");
        engine::Destroy(gameObject());
        return;
    }
    engine::KeepAcrossSceneLoads(gameObject());
    instance() = this;
    generatorsMade = true;
    ForEachUsedGenerator([this](int type) {
        if (debug) engine::Log::Info("Instantiate iOS feedback generator {}", type);
        IOSFeedbackGenerators::Instantiate(type);
        if (debug) engine::Log::Info("Prepare iOS feedback generator {}", type);
        IOSFeedbackGenerators::Prepare(type);
    });
}

void iOSHapticFeedback::OnDestroy() {
    // Skips a duplicate and the advanced variant, whose Create is empty. Without this a
    // duplicate's end would release the generators the first instance still uses.
    if (!generatorsMade) return;
    ForEachUsedGenerator([](int type) { IOSFeedbackGenerators::Release(type); });
}

bool iOSHapticFeedback::IsUsed(iOSFeedbackType feedbackType) const {
    switch (feedbackType) {
        case iOSFeedbackType::SelectionChange: return usedFeedbackTypes.SelectionChange;
        case iOSFeedbackType::ImpactLight: return usedFeedbackTypes.ImpactLight;
        case iOSFeedbackType::ImpactMedium: return usedFeedbackTypes.ImpactMedium;
        case iOSFeedbackType::ImpactHeavy: return usedFeedbackTypes.ImpactHeavy;
        case iOSFeedbackType::Success:
        case iOSFeedbackType::Warning:
        case iOSFeedbackType::Failure: return usedFeedbackTypes.Notifications();
        case iOSFeedbackType::None: return false;
    }
    return false;
}

// With only NotificationFailure switched on, IsUsed(Success) is still true, so the shared
// generator is handled, once, under number 4.
void iOSHapticFeedback::ForEachUsedGenerator(const std::function<void(int)>& operation) const {
    // One generator per selection and impact type, one shared by the three notifications (as Success).
    for (auto type :
         {iOSFeedbackType::SelectionChange, iOSFeedbackType::ImpactLight, iOSFeedbackType::ImpactMedium,
          iOSFeedbackType::ImpactHeavy, iOSFeedbackType::Success}) {
        if (IsUsed(type)) operation(static_cast<int>(type));
    }
}

// None is never used, so triggering it ends in the error. Notifications are passed on under their
// own numbers, 4 to 6, although they share a generator, so the kind is not lost.
void iOSHapticFeedback::TriggerGenerator(iOSFeedbackType feedbackType, bool advanced) const {
    if (!IsUsed(feedbackType)) {
        engine::Log::Error("You cannot trigger a feedback generator without instantiating it first");
        return;
    }
    if (debug) {
        engine::Log::Info("Trigger iOS feedback generator {}, advanced mode: {}",
                          static_cast<int>(feedbackType), advanced ? "True" : "False");
    }
    IOSFeedbackGenerators::Trigger(static_cast<int>(feedbackType), advanced);
}

void iOSHapticFeedback::Trigger(iOSFeedbackType feedbackType) { TriggerGenerator(feedbackType, false); }
void iOSHapticFeedbackAdvanced::Trigger(iOSFeedbackType feedbackType) {
    TriggerGenerator(feedbackType, true);
}

}  // namespace VirovIvevez
