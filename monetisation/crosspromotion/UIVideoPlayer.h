// UIVideoPlayer: plays a clip into the UI image on its object, through the video player beside it. Play
// waits for the player to be prepared, shows its frames in the image, starts it and tells the caller.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/video/VideoPlayer.h"

namespace engine {
class Image;
}

namespace VirovIvevez {

class UIVideoPlayer : public engine::Behaviour {
public:
    static constexpr float waitTime = 0.1f;  // scaled seconds between checks while preparing

    void Awake() override;
    void Start() override;
    // Plays the clip; onStart runs when playback has started.
    void Play(const platform::video::VideoClip& clip, std::function<void()> onStart);
    // The current clip again, without a start action.
    void Play();
    void Stop();
    bool IsRunning() const { return routine.IsRunning(); }

    engine::Image* RawImage() const { return image.Get(); }
    platform::video::VideoPlayer* Player() const { return videoPlayer.Get(); }

private:
    engine::Routine Playback(std::function<void()> onStart);

    engine::Ref<engine::Image> image;
    engine::Ref<platform::video::VideoPlayer> videoPlayer;
    engine::RoutineHandle routine;
};

}  // namespace VirovIvevez
