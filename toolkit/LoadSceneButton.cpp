/*
 * Connects the Button on its own object to LoadSceneManager's fading background load; a click does
 * nothing when no manager exists.
 */
#include "toolkit/LoadSceneButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "toolkit/LoadSceneManager.h"

namespace TovariUtilities {

void LoadSceneButton::Awake() {
    m_button = gameObject().GetComponent<engine::Button>();
    if (auto* button = m_button.Get()) {
        button->onClick.AddListener([this] { OnClick(); });
    } else {
        engine::Log::Warning("LoadSceneButton '{}': no Button on its object; it loads nothing", name());
    }
}

void LoadSceneButton::OnClick() {
    // Tested before the manager is called, because the manager starts its fade out before it looks
    // the name up.
    if (loadSceneName.empty()) {
        engine::Log::Warning("LoadSceneButton '{}': no scene name is set; the click loads nothing", name());
        return;
    }
    if (auto* manager = LoadSceneManager::Instance())
        manager->LoadSceneAsync(loadSceneName, engine::Color(0, 0, 0, 1), {}, FadeSeconds);
}

}  // namespace TovariUtilities
