/*
 * Init sets the coin up for an attempt, a touch by the player starts Track, and Track steps the
 * coin towards the hero each frame until it is near enough for Pay. While isTracking is set,
 * further touches are ignored, so only one flight runs. Pay marks the coin as taken and hands it
 * to the presenter, or credits the user data directly when the scene has no presenter.
 */
#include "game/world/Coin.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "game/world/ICoinPickupPresenter.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Easing.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ParticleManager.h"

namespace {
// The flag is the run's: a new host starts with coins shown, as a new process would.
const engine::ResetWithHost resetWithHost{[] { Coin::IsReset = true; }};
}  // namespace

using engine::Vector3;

void Coin::Init() {
    if (IsReset) isGetted = false;
    isTracking = false;
    transform().SetLocalPosition(initialPos);
    gameObject().SetActive(!isGetted);
    StopAllRoutines();
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isTracking || !other.CompareTag(TagName::Player)) return;
    isTracking = true;
    StopAllRoutines();
    StartRoutine(Track(&other.transform()));
}

engine::Routine Coin::Track(engine::Ref<engine::Transform> hero) {
    const auto* start = hero.Get();
    if (!start) co_return;
    // The floor of 5 keeps the divisor below away from zero when the touch happens close to the
    // hero.
    const float maxDistance = std::max(Vector3::Distance(transform().position(), start->position()), 5.0f);
    while (auto* target = hero.Get()) {
        const Vector3 heroPosition = target->position();
        // One unit is taken off, so the coin pays once it is less than 2 units from the hero.
        const float remaining = Vector3::Distance(transform().position(), heroPosition) - 1;
        if (remaining < 1) {
            Pay(heroPosition);
            co_return;
        }
        // The rate rises as the coin closes in: with speed 50, remaining 5 and maxDistance 10,
        // OutCubic(0.5) is 0.875 and the rate 28.125; near the hero it approaches 50.
        const float s = engine::Mathf::Lerp(speed, speed * 0.5f,
                                            TovariUtilities::Easing::OutCubic(remaining / maxDistance));
        // Clamped to 1, so a long frame lands the coin on the hero instead of beyond.
        transform().SetPosition(Vector3::Lerp(transform().position(), heroPosition,
                                              engine::Mathf::Clamp01(s * engine::Time::unscaledDeltaTime())));
        co_await engine::NextFrame();
    }
}

void Coin::Pay(Vector3 heroPosition) {
    if (auto* particles = TovariUtilities::ParticleManager::Instance())
        particles->PlayOneShot("StarGetEff", transform().position());
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Star", 0.05f);
    TovariUtilities::MyVibrationManager::Instance().Vibrate(TovariUtilities::VibrationType::ImpactLight);
    isTracking = false;
    isGetted = true;
    auto* presenter = engine::FindObjectOfType<ICoinPickupPresenter>();
    if (presenter) {
        presenter->PlayShortAnimation(1, heroPosition, 0.5f);
    } else if (auto* userData = TovariUtilities::MyUserDataManager::Instance()) {
        engine::Log::Warning("Coin: no coin presenter in the scene; the coin is credited without a show");
        userData->EarnCoin(1);
    }
    // Last: deactivating ends this routine once its current step is over.
    gameObject().SetActive(false);
}
