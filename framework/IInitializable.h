// One-shot initialisation of a framework manager: Init does the set-up, and returns at once when
// IsInitialized already answers true, so a manager reached from several places is set up only once.
#pragma once

namespace VirovIvevez {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace VirovIvevez
