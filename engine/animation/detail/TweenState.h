// Internal to the tween code: the state of one tween and the property it animates.
#pragma once

#include <functional>
#include <memory>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::detail {

// The animated property: reads its start, then writes the value for an eased progress.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    virtual void Begin(bool relative) = 0;
    // eased: the eased progress of the current loop; loopOffset: loops already added (Incremental).
    virtual void Apply(float eased, int loopOffset) = 0;
};

struct TweenState {
    std::unique_ptr<TweenPlugin> plugin;
    float durationSeconds = 0;
    float delaySeconds = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    float delayElapsed = 0;
    float elapsedInLoop = 0;
    int completedLoops = 0;
    bool started = false;
    bool paused = false;
    bool dead = false;

    bool TargetGone() const {
        if (!hasTarget) return false;
        auto* object = target.Get();
        return !object || object->IsDestroying();
    }

    // Advances by seconds of the tween's clock; may complete it.
    void Advance(float seconds);
    // Jumps to the end, runs OnUpdate then OnComplete, and dies.
    void Finish();

private:
    void Start();
    void ApplyAt(float progress, int loopIndex);
    void Call(const std::function<void()>& callback, const char* which);
};

}  // namespace engine::detail
