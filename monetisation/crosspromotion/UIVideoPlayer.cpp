/*
 * Playback runs as a single routine whose handle is kept, and both forms of Play stop the previous
 * one first, so two clips never compete for the image.
 */
#include "monetisation/crosspromotion/UIVideoPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace VirovIvevez {

void UIVideoPlayer::Awake() {
    image = GetComponent<engine::Image>();
    videoPlayer = GetComponent<platform::video::VideoPlayer>();
}

void UIVideoPlayer::Start() {
    if (auto* raw = image.Get()) raw->SetColor(engine::Color::white());
}

void UIVideoPlayer::Play(const platform::video::VideoClip& clip, std::function<void()> onStart) {
    Stop();
    if (auto* player = videoPlayer.Get()) player->clip = clip;
    routine = StartRoutine(Playback(std::move(onStart)));
}

void UIVideoPlayer::Play() {
    Stop();
    routine = StartRoutine(Playback({}));
}

void UIVideoPlayer::Stop() {
    StopRoutine(routine);
    // Emptying the handle makes IsRunning false and lets Stop be called again with nothing
    // playing.
    routine = {};
    if (auto* player = videoPlayer.Get()) player->Stop();
}

engine::Routine UIVideoPlayer::Playback(std::function<void()> onStart) {
    auto* player = videoPlayer.Get();
    // With no video player the routine ends here and onStart is not called.
    if (!player) co_return;
    player->Prepare();
    while (!player->isPrepared()) co_await engine::Seconds(waitTime);
    // Set only after preparation, so the image keeps its own look while the clip loads.
    player->targetImage = image;
    player->Play();
    if (onStart) onStart();
    while (player->isPlaying()) co_await engine::NextFrame();
}

}  // namespace VirovIvevez
