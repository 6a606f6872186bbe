// LoadSceneButton: a button that loads a named scene behind a one-second black fade.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TovariUtilities {

class LoadSceneButton : public engine::Behaviour {
public:
    static constexpr float FadeSeconds = 1.0f;

    std::string loadSceneName;  // scene data

    // An empty name loads nothing: it is logged and the screen is never covered.
    void OnClick();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> m_button;
};

}  // namespace TovariUtilities
