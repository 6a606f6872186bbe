// CoinPresenter: credits coins and shows them arriving on the game screen. Coins count at the moment
// of the call (MyUserDataManager::EarnCoin); the animation only shows them: coin icons pop out of a
// point and fly to the coin counter (the stage-clear reward), or rise and fade (a coin picked up in
// play), while the counter counts up. Icon positions are screen pixels (the canvas's world space).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/world/ICoinPickupPresenter.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/ICoinPresenter.h"
#include "toolkit/UIPartPools.h"

class CoinPresenter : public engine::Behaviour,
                      public TovariUtilities::ICoinPresenter,
                      public ICoinPickupPresenter {
public:
    static constexpr float IconInterval = 0.1f;  // real seconds between two icons
    static constexpr float PopDistance = 150;    // reference pixels, times screenSizeRate
    static constexpr float CountUpLead = 0.25f;  // the counter starts this long before the last icon lands
    static constexpr float ShortCountUpSeconds = 0.5f;
    static constexpr float ShortFadeSeconds = 0.3f;
    static constexpr float ReferenceWidth = 1080;

    // Scene data; each may be absent (coins are still credited).
    engine::Ref<TovariUtilities::CanvasImagePool> coinImagePool;
    engine::Ref<engine::RectTransform> coinNumTextPos;  // where the icons fly to
    engine::Ref<TovariUtilities::AbstractCanvasText> coinNumText;
    // Taken on the first frame when not set.
    engine::Ref<engine::Camera> mainCamera;
    float screenSizeRate = 1;

    // Stops every presentation and takes every icon back (every game set-up).
    void Init() override;
    // The stage-clear reward from a screen point: icons every 0.1 s of real time, each popping for
    // popingDuration and flying to the counter for earnDuration (scaled time); the counter counts up
    // from popingDuration + earnDuration - 0.25 s on, 0.1 s per coin.
    void PresentCoin(int coinNum, engine::Vector3 origin, float popingDuration, float earnDuration) override;
    // A coin picked up in play, from a world point: icons rise and fade; the counter counts up over
    // 0.5 s after popingDuration.
    void PlayShortAnimation(int coinNum, engine::Vector3 origin, float popingDuration) override;
    // The counter from start to end over duration seconds of real time; at once for 0 or less.
    engine::Routine CountUpText(int start, int end, float duration);
    engine::Routine EarnCoinAnimation(engine::Vector3 origin, float popingDuration, float earnDuration);
    engine::Routine EarnCoinShortAnimation(engine::Vector3 origin, float popingDuration);

    // The unit direction an icon pops away in, from a random x in -1..1 and y in 0..1; straight up when
    // the draw has no direction.
    static engine::Vector3 PopDirection(engine::Vector2 random);
    // What the counter shows.
    int ShownCoinNum() const { return shownCoinNum; }

protected:
    void Start() override;

private:
    engine::Routine Delayed(float realSeconds, engine::Routine routine);
    engine::Routine CountUpAfter(float realSeconds, int start, int end, float duration);
    TovariUtilities::CanvasImage* TakeIcon();
    void ReturnIcon(engine::Ref<TovariUtilities::CanvasImage> icon);
    void SetNum(int value);
    int SavedCoinNum() const;

    int shownCoinNum = 0;
};
