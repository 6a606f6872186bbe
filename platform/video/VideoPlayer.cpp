/*
 * Draws a clip as tinted UI images inside a target image and runs it through preparing, playing
 * and stopping. DrawFrame turns a clip and a frame number into rectangles and keeps no state;
 * VideoPlayer owns the clock and the images. Update does the work over time: it ends the
 * preparation, advances playSeconds and calls Draw when the frame number changes. The call record
 * is shared by all players and is cleared between hosts.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathJson.h"
#include "engine/resources/SettingsJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::video {
namespace {

using engine::Color;
using engine::Rect;

constexpr float pi = 3.14159265f;

RecordedCalls<Call>& Recorded() {
    static RecordedCalls<Call> calls;
    return calls;
}

void Record(const char* kind, const VideoClip& clip) {
    static SdkRecord file("video");
    file.Append({{"kind", kind}, {"clip", clip.name}});
    Recorded().Push({kind, clip.name});
}

// White shapes at about the size they are drawn; the layers tint them.
const char* ShapeSprite(FrameLayer::Shape shape) {
    switch (shape) {
        case FrameLayer::Shape::Circle: return R"({"kind": "circle", "width": 48, "height": 48})";
        case FrameLayer::Shape::Star:
            return R"({"kind": "star", "width": 48, "height": 48, "sides": 5, "innerRatio": 0.45})";
        case FrameLayer::Shape::Rectangle: break;
    }
    return "";
}

// Scales the colour channels and keeps alpha: at amount 0.8 a red of 1.0 becomes 0.2.
Color Darker(Color color, float amount) {
    return {color.r * (1 - amount), color.g * (1 - amount), color.b * (1 - amount), color.a};
}

}  // namespace

int VideoClip::FrameCount() const {
    // At least one frame, because DrawFrame takes a remainder and divides by this count: 0.1 s at
    // 1 frame per second rounds to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(lengthSeconds * frameRate)));
}

// The number ranges start above zero because frameRate and bounces are used as divisors later.
void from_json(const nlohmann::json& json, VideoClip& clip) {
    engine::ReadField(json, "name", clip.name);
    engine::ReadField(json, "lengthSeconds", clip.lengthSeconds, engine::Between(0.1, 60));
    engine::ReadField(json, "frameRate", clip.frameRate, engine::Between(1, 120));
    engine::ReadField(json, "sky", clip.sky);
    engine::ReadField(json, "ground", clip.ground);
    engine::ReadField(json, "line", clip.line);
    engine::ReadField(json, "hero", clip.hero);
    engine::ReadField(json, "bounces", clip.bounces, engine::Between(1, 20));
}

std::vector<FrameLayer> DrawFrame(const VideoClip& clip, int frame) {
    const int count = clip.FrameCount();
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: with 90 frames, -1 gives 89.
    frame = ((frame % count) + count) % count;
    const float t = static_cast<float>(frame) / static_cast<float>(count);  // 0..1 through the clip
    // Each hop: the hero leaves the line, rises and lands on it again; the line sags as it lands.
    const float hop = std::fmod(t * static_cast<float>(clip.bounces), 1.0f);
    const float height = std::sin(pi * hop);  // 0 on the line, 1 at the top of the hop
    // 1 at the moment of landing, 0 between an eighth and seven eighths of the hop. At hop 1/16
    // the first term gives 0.5 and the second 0.
    const float sag = std::max(0.0f, 1.0f - hop * 8.0f) + std::max(0.0f, hop * 8.0f - 7.0f);
    const float heroSize = 0.16f;
    const float heroX = 0.18f + 0.64f * t;
    const float lineY = 0.30f - 0.04f * sag;
    // The hero's lower edge: 0.82 at the top of a hop, so with its size of 0.16 it ends at 0.98,
    // just inside the frame.
    const float heroY = lineY + 0.02f + 0.50f * height;

    std::vector<FrameLayer> layers;
    layers.push_back({FrameLayer::Shape::Rectangle, Rect(0, 0, 1, 1), clip.sky});
    // Clouds drift the other way, so the camera seems to follow the hero.
    for (int i = 0; i < 2; ++i) {
        // The added 1.0 keeps the value positive as t grows, and fmod wraps a cloud from the left
        // edge back to the right. The factor 0.78 plus the cloud's width of 0.22 makes 1, so a
        // cloud never crosses the right edge.
        const float x = 0.78f * std::fmod(0.7f + 0.45f * static_cast<float>(i) + 1.0f - 0.5f * t, 1.0f);
        layers.push_back({FrameLayer::Shape::Circle,
                          Rect(x, 0.70f + 0.12f * static_cast<float>(i), 0.22f, 0.10f),
                          Color(1, 1, 1, 0.9f)});
    }
    layers.push_back({FrameLayer::Shape::Rectangle, Rect(0, 0, 1, 0.16f), clip.ground});
    // The line is centred under the hero but keeps a margin of 0.02 on both sides: 0.54 plus its
    // width of 0.44 is 0.98.
    const float lineX = std::clamp(heroX - 0.22f, 0.02f, 0.54f);
    layers.push_back({FrameLayer::Shape::Rectangle, Rect(lineX, lineY - 0.015f, 0.44f, 0.03f), clip.line});
    // A star waits at the top and is taken on the last hop.
    if (t < 1.0f - 1.0f / static_cast<float>(clip.bounces) * 0.5f)
        layers.push_back(
            {FrameLayer::Shape::Star, Rect(0.74f, 0.80f, 0.12f, 0.12f), Color(1, 0.95f, 0.4f, 1)});
    // With two bounces the star is gone from t = 0.75, the top of the last hop. The hero's index
    // in the list then drops from 6 to 5, so an index does not stand for a fixed shape.
    layers.push_back({FrameLayer::Shape::Circle,
                      Rect(heroX - heroSize / 2, heroY, heroSize, heroSize * (1.0f - 0.25f * sag)),
                      clip.hero});
    layers.push_back({FrameLayer::Shape::Circle,
                      Rect(heroX + 0.01f, heroY + heroSize * 0.45f, 0.035f, 0.035f),
                      Darker(clip.hero, 0.8f)});
    // Nothing is drawn outside the frame: the target image has no mask.
    for (auto& layer : layers) {
        const auto inside = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
        layer.rect = Rect::MinMaxRect(inside(layer.rect.xMin()), inside(layer.rect.yMin()),
                                      inside(layer.rect.xMax()), inside(layer.rect.yMax()));
    }
    return layers;
}

void VideoPlayer::Prepare() {
    if (prepared || preparing) return;
    preparing = true;
    prepareStart = engine::Time::realtimeSinceStartup();
    Record("prepare", clip);
}

// Does nothing while the clip is playing. After a clip that does not loop has ended, the player is
// still prepared and starts again from frame 0 at once.
void VideoPlayer::Play() {
    if (!prepared) {
        playWhenPrepared = true;
        Prepare();
        return;
    }
    if (playing) return;
    playing = true;
    playSeconds = 0;
    Record("play", clip);
    Draw(0);
}

void VideoPlayer::Stop() {
    // Read before the flags are cleared, so that stopping an idle player records nothing.
    const bool wasActive = playing || preparing || prepared;
    playing = false;
    preparing = false;
    prepared = false;
    playWhenPrepared = false;
    shownFrame = -1;
    ClearSurface();
    if (wasActive) Record("stop", clip);
}

void VideoPlayer::Update() {
    if (preparing && engine::Time::realtimeSinceStartup() - prepareStart >= prepareSeconds) {
        preparing = false;
        prepared = true;
        if (playWhenPrepared) {
            playWhenPrepared = false;
            Play();
            // The time of this update passed before the clip started, so it is not added to
            // playSeconds.
            return;
        }
    }
    if (!playing) return;
    playSeconds += engine::Time::unscaledDeltaTime();
    int next = static_cast<int>(playSeconds * clip.frameRate);
    if (next >= clip.FrameCount()) {
        if (!isLooping) {
            playing = false;
            Record("end", clip);
            return;
        }
        // Keeps the time beyond the end, so looping does not drift. The length comes from the
        // whole frame count: 90 frames at 30 per second last 3 s, and 3.05 s becomes 0.05 s, which
        // is frame 1.
        playSeconds = std::fmod(playSeconds, static_cast<double>(clip.FrameCount()) / clip.frameRate);
        next = static_cast<int>(playSeconds * clip.frameRate);
    }
    if (next != shownFrame) Draw(next);
}

void VideoPlayer::OnDestroy() { layers.clear(); }

void VideoPlayer::Draw(int frameIndex) {
    // Set before the target is checked, so the frame number advances even with nothing to draw on,
    // while drawnCount does not.
    shownFrame = frameIndex;
    auto* target = targetImage.Get();
    if (!target) return;
    auto* drawn = surface.Get();
    // The target was changed since the last frame: the old surface goes and a new one is built
    // under the new target.
    if (drawn && drawn->transform().parent() != &target->transform()) {
        ClearSurface();
        drawn = nullptr;
    }
    if (!drawn) {
        // Layers take no touches: a tap goes to whatever holds the video (a button, for an ad).
        drawn = &engine::CreateUiObject("VideoFrame", target->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {0, 0}, {0, 0});
        surface = drawn;
    }
    const auto shapes = DrawFrame(clip, frameIndex);
    while (layers.size() < shapes.size()) {
        auto& object = engine::CreateUiObject("Layer" + std::to_string(layers.size()), &drawn->transform());
        auto& image = object.AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        layers.push_back(&image);
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* image = layers[i].Get();
        if (!image) continue;
        // Images left over, as when the star is gone, are hidden and kept for a later frame.
        const bool used = i < shapes.size();
        image->gameObject().SetActive(used);
        if (!used) continue;
        const FrameLayer& layer = shapes[i];
        auto& rect = engine::RectOf(*image);
        rect.SetAnchors(layer.rect.min(), layer.rect.max());
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        // Sprite and colour are set on every draw because the same image can hold another shape in
        // the next frame.
        image->SetSprite(ShapeSprite(layer.shape));
        image->SetColor(layer.color);
    }
    ++drawnCount;
}

void VideoPlayer::ClearSurface() {
    if (auto* drawn = surface.Get()) engine::Destroy(*drawn);
    // The references are dropped at once, so the next Draw builds a new surface.
    surface.Reset();
    layers.clear();
}

std::vector<Call> VideoPlayer::Calls() { return Recorded().Snapshot(); }
void VideoPlayer::ClearCalls() { Recorded().Clear(); }

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { VideoPlayer::ClearCalls(); }};
}  // namespace

}  // namespace platform::video
