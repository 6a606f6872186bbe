// Condition: one question answered from the player statistics, the ad history and the clock: is it
// satisfied now? Conditions combine into trees (all of, any of, not) that may share nodes, so they are held
// by shared pointers. They keep no state beyond their settings: every evaluation reads the live values.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace VirovIvevez::Conditions {

class Condition {
public:
    virtual ~Condition() = default;
    virtual bool IsSatisfied() const = 0;
    // The type name unless a class says more.
    virtual std::string ToString() const;
};

using ConditionPtr = std::shared_ptr<const Condition>;

}  // namespace VirovIvevez::Conditions
