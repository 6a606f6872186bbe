#include "game/scene/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MySkinShopPanel.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/world/GameManager.h"
#include "game/world/TagName.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "monetisation/consent/ConsentDialog.h"
#include "monetisation/consent/ConsentManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdView.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/ContinueButton.h"

namespace {

constexpr float ColumnHalfWidth = 11;  // the stage's columns lie within this of x = 0
constexpr float MaxTilt = 0.45f;       // radians; a steeper line throws the hero too far sideways
constexpr float TiltPerUnit = 0.06f;   // radians of tilt per unit of distance to the target column
constexpr float StartDepth = 8;        // below a hero on the scaffold: under the start check's cast
constexpr int RetryFrames = 45;        // redraw the start line when the game has not started
constexpr double ReadSeconds = 0.5;    // a player's look at an offer or an ad's close button before the tap

}  // namespace

void AutoPlayer::Start() {
    if (!hero) {
        if (auto* object = engine::FindWithTag(TagName::Player)) hero = object->transform();
    }
    // Looked up once: a search of the whole scene every frame cost more than the rest of the bot.
    shop = engine::FindObjectOfType<MySkinShopPanel>(true);
    gameOver = engine::FindObjectOfType<GameOverPanel>(true);
}

engine::Vector2 AutoPlayer::ToScreen(engine::Vector3 world) {
    auto* camera = engine::Camera::main();
    if (!camera) return {};
    const auto screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

float AutoPlayer::TargetX(engine::Vector3 heroPosition) const {
    // What stands in the way ahead, as drawn: needles kill, blocks and balloons above stop the climb.
    // Each candidate column is scored by its distance to the nearest of them; the centre wins ties.
    struct Span {
        float low, high;
    };
    std::vector<Span> ahead;
    for (const char* tag : {TagName::Needle, TagName::Block, TagName::Balloon}) {
        for (auto* object : engine::FindGameObjectsWithTag(tag)) {
            if (!object->activeInHierarchy()) continue;
            auto* drawn = object->GetComponent<engine::SpriteRenderer>();
            if (!drawn) continue;
            const auto box = drawn->bounds();
            if (box.max().y < heroPosition.y - 2 || box.min().y > heroPosition.y + lookAhead) continue;
            ahead.push_back({box.min().x, box.max().x});
        }
    }
    float bestX = 0, bestScore = -std::numeric_limits<float>::infinity();
    for (float x = -ColumnHalfWidth + 1; x <= ColumnHalfWidth - 1; x += 1) {
        float nearest = 2 * ColumnHalfWidth;
        for (const auto& span : ahead)
            nearest = std::min(nearest, std::max({0.0f, span.low - x, x - span.high}));
        const float score = std::min(nearest, 6.0f) - 0.05f * std::abs(x);
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

void AutoPlayer::Update() {
    if (drawing) return;
    // The consent dialog comes before anything else, over the whole screen; its busy indicator too.
    if (AcceptConsent()) return;
    // An ad covers everything: nothing under it can be touched until it is closed.
    if (WatchAd()) return;
    if (TapContinue()) return;
    // The skin shop is a player's choice, not the bot's: it never opens it, and leaves alone a shop a
    // test opened (its strokes would swipe the pages).
    if (auto* panel = shop.Get(); panel && panel->IsOpen()) return;
    // The screens first: a lost hero is gone from view, but its game-over screen wants its tap.
    if (TapDialog()) return;
    const auto state = GameManager::Instance().currentState;
    if ((state == GameState::GameOver || state == GameState::StageClear) && tapPrompts) {
        TapPrompt();
        return;
    }
    auto* target = hero.Get();
    if (!target || !target->gameObject().activeInHierarchy()) {
        hasLastPosition = false;
        return;
    }
    const auto position = target->position();
    const float dt = engine::Time::deltaTime();
    const auto velocity =
        hasLastPosition && dt > 0 ? (position - lastPosition) * (1 / dt) : engine::Vector3{};
    lastPosition = position;
    hasLastPosition = true;

    if (state == GameState::Ready) {
        armed = false;
        stillFrames = 0;
        const auto frame = engine::Time::frameCount();
        if (readySince < 0 || frame - readySince > RetryFrames) {
            readySince = frame;
            const float half = strokeLength / 2;
            const float y = position.y - StartDepth;
            StartRoutine(Stroke({position.x - half, y, 0}, {position.x + half, y, 0}));
        }
        return;
    }
    readySince = -1;
    if (state != GameState::InGame) return;

    if (velocity.y > 1) armed = false;  // bounced (or flung): the next fall needs a line
    if (armed && position.y < armedY - 1 - heroRadius * target->lossyScale().y)
        armed = false;  // fell past it
    const float radius = heroRadius * target->lossyScale().y;
    stillFrames = velocity.magnitude() < 0.5f ? stillFrames + 1 : 0;
    if (stillFrames > stallFrames) {
        // At rest on a block's top, no fall will ever come: a stroke through its feet bounces it off.
        stillFrames = 0;
        armed = false;
        const float half = strokeLength / 2;
        const float y = position.y - radius * 0.5f;
        StartRoutine(Stroke({position.x - half, y, 0}, {position.x + half, y, 0}));
        return;
    }
    if (!armed && velocity.y < -1) DrawUnder(position, velocity, radius);
}

void AutoPlayer::DrawUnder(engine::Vector3 position, engine::Vector3 velocity, float radius) {
    // Far enough below the hero's feet that the stroke is finished before it arrives, near enough to be
    // sure it arrives there: about a fifth of a second of fall.
    const float gap = radius + std::clamp(-velocity.y * 0.2f, 2.5f, 7.0f);
    const float reach = gap / std::max(-velocity.y, 1.0f);
    engine::Vector3 centre{position.x + velocity.x * reach, position.y - gap, 0};
    float tilt = 0;
    if (miss) {
        centre.x += centre.x > 0 ? -strokeLength : strokeLength;
    } else if (steer) {
        const float drift = TargetX(position) - (position.x + velocity.x * 0.5f);
        tilt = std::clamp(-drift * TiltPerUnit, -MaxTilt, MaxTilt);
    }
    const engine::Vector3 along{std::cos(tilt) * strokeLength / 2, std::sin(tilt) * strokeLength / 2, 0};
    armed = true;
    armedY = centre.y;
    StartRoutine(Stroke(centre - along, centre + along));
}

bool AutoPlayer::TapDialog() {
    // A new skin is announced over the title: close it with its "OK", as a player would.
    if (GameManager::Instance().currentState != GameState::Ready) return false;
    for (auto* dialog : engine::FindObjectsOfType<SkinUnlockedDialog>()) {
        auto* ok = dialog->okButton.Get();
        if (!ok || !ok->gameObject().activeInHierarchy()) continue;
        const auto at = engine::RectOf(ok->gameObject()).position();
        StartRoutine(Tap({at.x, at.y}));
        return true;
    }
    return false;
}

bool AutoPlayer::AcceptConsent() {
    auto* dialog = VirovIvevez::ConsentManager::Instance().LiveDialog();
    if (!dialog || !dialog->IsBackgroundShown()) {
        consentSeenAt = -1;
        return false;
    }
    auto* accept = dialog->AcceptButton();
    if (!dialog->IsDialogShown() || !accept || !accept->IsInteractable()) return true;  // busy: wait
    const double now = engine::Time::realtimeSinceStartup();
    if (consentSeenAt < 0) consentSeenAt = now;
    if (now - consentSeenAt < ReadSeconds) return true;
    consentSeenAt = -1;
    ++consentsAccepted;
    StartRoutine(Tap(engine::RectOf(accept->gameObject()).worldRect().center()));
    return true;
}

VirovIvevez::DummyAds* AutoPlayer::DummyAdOnScreen() {
    // The dummy ads' view is made when the ad manager starts and kept across scenes. Until it exists it is
    // looked for now and then, and only while the ad manager uses it: a search of the whole scene is dear.
    if (!dummyAds) {
        const auto frame = engine::Time::frameCount();
        if (frame - dummySearchedAt < RetryFrames) return nullptr;
        dummySearchedAt = frame;
        if (!VirovIvevez::AdManager::Instance().ShouldUseDummyInterstitialAds()) return nullptr;
        dummyAds = engine::FindObjectOfType<VirovIvevez::DummyAds>(true);
    }
    auto* view = dummyAds.Get();
    return view && view->gameObject().activeInHierarchy() ? view : nullptr;
}

bool AutoPlayer::WatchAd() {
    auto* dummy = DummyAdOnScreen();
    const bool onScreen = dummy || platform::ads::AdNetwork::IsAdOnScreen();
    const double now = engine::Time::realtimeSinceStartup();
    if (!onScreen) {
        adOnScreen = false;
        adView = {};
        return false;
    }
    if (!adOnScreen) {
        adOnScreen = true;
        adShownAt = now;
    }
    if (now - adShownAt < ReadSeconds) return true;
    std::optional<engine::Vector2> close;
    if (dummy) {
        // The dummy ad has no countdown: its one button closes it.
        for (auto* button : dummy->gameObject().GetComponentsInChildren<engine::Button>()) {
            close = engine::RectOf(button->gameObject()).worldRect().center();
            break;
        }
    } else if (WatchedToTheEnd()) {
        close = platform::ads::AdNetwork::CloseButtonScreenPosition();
    }
    if (close) {
        ++adCloseTaps;
        StartRoutine(Tap(*close));
    }
    return true;
}

bool AutoPlayer::WatchedToTheEnd() {
    // The view of the ad now up, found once per ad. A rewarded video may be closed early, which forfeits
    // its reward: the bot waits for its countdown as for an interstitial's.
    auto* view = adView.Get();
    if (!view) {
        view = engine::FindObjectOfType<platform::ads::AdView>();
        adView = view;
    }
    return view && view->LengthElapsed() && platform::ads::AdNetwork::IsCloseButtonShown();
}

bool AutoPlayer::TapContinue() {
    // The continue offer shows over the lost play, before the game-over state: take it.
    auto* panel = gameOver.Get();
    auto* button = panel ? panel->continueButton.Get() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsCountingDown()) {
        continueSeenAt = -1;
        return false;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (continueSeenAt < 0) continueSeenAt = now;
    if (now - continueSeenAt < ReadSeconds) return true;
    ++continuesTaken;
    continueSeenAt = -1;
    StartRoutine(Tap(engine::RectOf(button->gameObject()).worldRect().center()));
    return true;
}

void AutoPlayer::TapPrompt() {
    // The screens' "tap to go on" prompts cover the whole screen once shown: tap where the prompt's
    // text is, as a player would. They are found once; a search of the whole scene each frame of a
    // clear would cost more than the rest of the bot.
    if (prompts.empty() || std::none_of(prompts.begin(), prompts.end(), [](auto& p) { return p.Get(); })) {
        prompts.clear();
        for (auto* object : engine::FindObjectsOfType<engine::RectTransform>(true)) {
            const auto& name = object->gameObject().name();
            if (name == "TapToRestart" || name == "TapToContinue") prompts.emplace_back(object);
        }
    }
    for (auto& prompt : prompts) {
        auto* object = prompt.Get();
        if (!object || !object->gameObject().activeInHierarchy()) continue;
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        StartRoutine(Tap({width * 0.5f, height * 0.25f}));
        return;
    }
}

engine::Routine AutoPlayer::Tap(engine::Vector2 at) {
    auto* input = engine::InputSystem::Current();
    if (!input) co_return;
    drawing = true;
    ++tapsMade;
    input->Press(at);
    co_await engine::NextFrame();
    input->Release(at);
    co_await engine::Frames(10);  // the screen answers before the next look
    drawing = false;
}

engine::Routine AutoPlayer::Stroke(engine::Vector3 from, engine::Vector3 to) {
    auto* input = engine::InputSystem::Current();
    if (!input) co_return;
    drawing = true;
    ++strokesDrawn;
    input->Press(ToScreen(from));
    co_await engine::NextFrame();
    input->Move(ToScreen(to));
    co_await engine::NextFrame();
    input->Release(ToScreen(to));
    co_await engine::NextFrame();
    drawing = false;
}
