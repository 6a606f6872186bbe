// iOSHapticFeedback: the feedback-generator component for Apple devices, one instance kept across scene
// loads. On other platforms IsSupported is false and the generators do nothing.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace VirovIvevez {

enum class iOSFeedbackType : int {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7,
};

struct iOSFeedbackTypeSettings {
    bool SelectionChange = true;
    bool ImpactLight = true;
    bool ImpactMedium = true;
    bool ImpactHeavy = true;
    bool NotificationSuccess = true;
    bool NotificationWarning = true;
    bool NotificationFailure = true;
    // The three notification types share one generator.
    bool Notifications() const { return NotificationSuccess || NotificationWarning || NotificationFailure; }
};

class iOSHapticFeedback : public engine::Behaviour {
public:
    // The live instance; when there is none, a warning and a new scene object "iOS Haptic Feedback".
    static iOSHapticFeedback& Instance();
    static bool IsSupported();

    void Awake() override { Create(); }
    void OnDestroy() override;
    virtual void Trigger(iOSFeedbackType feedbackType);

    iOSFeedbackTypeSettings usedFeedbackTypes;
    bool debug = false;

protected:
    // The creation step: the first instance survives scene loads and instantiates a generator per used type;
    // a second one is destroyed.
    virtual void Create();
    bool IsUsed(iOSFeedbackType feedbackType) const;
    void TriggerGenerator(iOSFeedbackType feedbackType, bool advanced) const;

private:
    void ForEachUsedGenerator(const std::function<void(int)>& operation) const;
    static engine::Ref<iOSHapticFeedback>& instance();
    bool generatorsMade = false;
};

// Triggers in advanced mode and skips the creation step's work.
class iOSHapticFeedbackAdvanced : public iOSHapticFeedback {
public:
    void Trigger(iOSFeedbackType feedbackType) override;

protected:
    void Create() override {}
};

}  // namespace VirovIvevez
