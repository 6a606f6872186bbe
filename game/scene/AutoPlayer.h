// AutoPlayer: a bot that plays with touches, as a player would, from what is on screen. While the
// hero falls it draws a stroke a short way below it, tilted to steer it toward the clearest column
// (away from needles, blocks and balloons ahead), and draws again after each bounce. Before a play it
// draws the line under the hero that starts the game; a consent dialog asking the player first gets its
// "Accept" tapped, after a look at it; after a clear or a game over it taps the
// screen's prompt to go on, and it closes the new-skin dialog with its "OK". A hero come to rest on
// something flat gets a stroke drawn through its feet, which bounces it off. It takes every continue it
// is offered. While a full-screen ad is up it does nothing else, watches it until its countdown (a
// rewarded video: the video) has ended, and taps its close button. It reads only what is on screen; it
// never touches the physics.
//
// For tests it can be told to miss (strokes well to the side of the hero) or not to steer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class GameOverPanel;
class MySkinShopPanel;
namespace VirovIvevez {
class DummyAds;
}
namespace platform::ads {
class AdView;
}

class AutoPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> hero;  // the object tagged Player, when not set
    bool miss = false;                    // strokes that the falling hero passes by
    bool steer = true;                    // tilt strokes toward the clearest column
    bool tapPrompts = true;               // go on past the stage-clear and game-over screens
    float strokeLength = 13;              // world units, under the painter's shortest limit
    float lookAhead = 30;                 // how far above the hero needles count
    float heroRadius = 0.9f;              // the hero's size at scale 1; it grows as a giant
    int stallFrames = 30;                 // a hero this long at rest (on a block's top) gets a stroke

    int strokesDrawn = 0;
    int tapsMade = 0;
    int adCloseTaps = 0;
    int continuesTaken = 0;
    int consentsAccepted = 0;

    void Start() override;
    void Update() override;

    // World x the hero is steered toward, from the needles between fromY and fromY + lookAhead.
    float TargetX(engine::Vector3 heroPosition) const;

private:
    engine::Routine Stroke(engine::Vector3 from, engine::Vector3 to);
    engine::Routine Tap(engine::Vector2 at);
    void TapPrompt();
    bool TapDialog();
    bool AcceptConsent();
    bool TapContinue();
    bool WatchAd();
    bool WatchedToTheEnd();
    VirovIvevez::DummyAds* DummyAdOnScreen();
    void DrawUnder(engine::Vector3 heroPosition, engine::Vector3 velocity, float radius);
    static engine::Vector2 ToScreen(engine::Vector3 world);

    engine::Ref<MySkinShopPanel> shop;
    engine::Ref<GameOverPanel> gameOver;
    engine::Ref<VirovIvevez::DummyAds> dummyAds;
    engine::Ref<platform::ads::AdView> adView;
    std::int64_t dummySearchedAt = -1000;
    bool adOnScreen = false;
    double adShownAt = 0;                                     // real seconds since start-up
    double continueSeenAt = -1;                               // the same; -1 while no continue is offered
    double consentSeenAt = -1;                                // the same; -1 while no consent is asked
    std::vector<engine::Ref<engine::RectTransform>> prompts;  // the screens' "tap to go on" texts
    engine::Vector3 lastPosition;
    bool hasLastPosition = false;
    bool drawing = false;
    bool armed = false;  // a stroke lies below the falling hero
    float armedY = 0;    // its height
    std::int64_t readySince = -1;
    int stillFrames = 0;  // frames the playing hero has not moved
};
