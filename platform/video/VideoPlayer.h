// VideoPlayer stand-in: the engine's video player for short promotional clips. A clip is not a file: it is
// a few seconds of a small scene (sky, ground, a springy line and a hero bouncing across it) that the
// player draws frame by frame as UI images into its target image, so a clip looks like a game's trailer
// and needs no binary asset. Like a real player it must be prepared before it shows anything (preparing
// takes prepareSeconds of real time), plays in real time at the clip's frame rate, and loops or stops at
// the end. Prepare, play and stop are recorded in memory and in <data>/sdk/video.jsonl.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace platform::video {

// What a clip shows. The name is what analytics report as the clip's file name.
struct VideoClip {
    std::string name;
    float lengthSeconds = 3;
    float frameRate = 30;
    engine::Color sky{0.55f, 0.78f, 0.96f, 1};
    engine::Color ground{0.36f, 0.70f, 0.42f, 1};
    engine::Color line{1.0f, 0.55f, 0.30f, 1};
    engine::Color hero{1.0f, 0.85f, 0.25f, 1};
    int bounces = 2;  // hops across the clip

    int FrameCount() const;
    bool operator==(const VideoClip&) const = default;
};
void from_json(const nlohmann::json& json, VideoClip& clip);

// One shape of a frame, placed in fractions of the target image from its lower-left corner.
struct FrameLayer {
    enum class Shape { Rectangle, Circle, Star };
    Shape shape = Shape::Rectangle;
    engine::Rect rect;
    engine::Color color;
};

// The layers of frame `frame` (0-based, wrapped to the clip), back to front.
std::vector<FrameLayer> DrawFrame(const VideoClip& clip, int frame);

struct Call {
    std::string kind;  // "prepare", "play", "stop"
    std::string clip;
};

class VideoPlayer : public engine::Behaviour {
public:
    static constexpr float prepareSeconds = 0.2f;  // real time, as a decoder would take

    VideoClip clip;
    bool isLooping = true;
    // Where the frames are drawn; empty draws nothing (the clip still runs).
    engine::Ref<engine::Image> targetImage;

    void Prepare();
    bool isPrepared() const { return prepared; }
    // Prepares first when needed and starts once prepared.
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // The frame shown now; -1 before the first.
    int frame() const { return shownFrame; }
    // The number of frames drawn into the target since the player was made (tests watch progress).
    int framesDrawn() const { return drawnCount; }

    void Update() override;
    void OnDestroy() override;

    static std::vector<Call> Calls();
    static void ClearCalls();

private:
    void Draw(int frameIndex);
    void ClearSurface();

    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    bool playWhenPrepared = false;
    double prepareStart = 0;
    double playSeconds = 0;
    int shownFrame = -1;
    int drawnCount = 0;
    engine::Ref<engine::SceneObject> surface;
    std::vector<engine::Ref<engine::Image>> layers;
};

}  // namespace platform::video
