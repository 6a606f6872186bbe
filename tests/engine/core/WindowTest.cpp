// The windowed loop as a desktop drives it: the window's icon, and a minimised window as the program's
// background, where no frames run and the sound device stops pulling the mix until the window is back.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// As the desktop reports it; SDL takes pushed events from any thread.
void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

TEST(Window, ShowsTheProgramIcon) {
    struct IconReader : Behaviour {
        int seen = -1;
        void Update() override { seen = Runner::WindowIconSize(); }
    };
    Host host;
    auto& reader = CreateObject("Reader").AddComponent<IconReader>();
    RunOptions options;
    options.frames = 2;
    ASSERT_TRUE(Runner::Run(host, options).ok);
    EXPECT_EQ(reader.seen, 128) << "the window shows the drawn icon while it is open";
    EXPECT_EQ(Runner::WindowIconSize(), 0) << "and no window is left afterwards";
}

// Starts a short sound and minimises the window at a given frame; records what the game sees at each
// pause call, and restores the window from another thread, as the user would, after a while away.
class Minimiser : public Behaviour {
public:
    struct Seen {
        bool paused;
        std::int64_t frame;
        double realtime;
        float soundSeconds;
        bool soundPlaying;
        bool devicePaused;
    };
    static constexpr std::int64_t minimiseAtFrame = 10;
    static constexpr auto away = std::chrono::milliseconds(400);

    AudioClip* clip = nullptr;
    std::vector<Seen> seen;
    float firstDeltaBack = -1;  // unscaled seconds of the first frame after the restore

    ~Minimiser() override {
        if (restorer.joinable()) restorer.join();
    }
    void Update() override {
        if (Time::frameCount() == minimiseAtFrame) {
            auto& source = *GetComponent<AudioSource>();
            source.SetClip(clip);
            source.Play();
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // desktops may repeat it: still one suspension
        }
        if (seen.size() == 2 && firstDeltaBack < 0) firstDeltaBack = Time::unscaledDeltaTime();
    }
    void OnApplicationPause(bool paused) override {
        const auto& source = *GetComponent<AudioSource>();
        const auto* audio = AudioSystem::Find(Host::Current());
        seen.push_back({paused, Time::frameCount(), Time::realtimeSinceStartup(), source.time(),
                        source.isPlaying(), audio && audio->DevicePaused()});
        if (paused && !restorer.joinable()) {
            restorer = std::thread([] {
                std::this_thread::sleep_for(away);
                PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            });
        }
    }

private:
    std::thread restorer;
};

TEST(Window, MinimisedStepsNoFramesAndHoldsTheSoundUntilRestored) {
    // A quarter of a second: the dummy device would play it out well within the time away.
    std::vector<float> samples(static_cast<std::size_t>(AudioClip::sampleRate / 4) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    auto clip = AudioClip::Create("Beep", std::move(samples));

    Host host;
    auto& player = CreateObject("Player");
    player.AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& minimiser = player.AddComponent<Minimiser>();
    minimiser.clip = clip.get();
    RunOptions options;
    options.frames = 20;
    const auto start = std::chrono::steady_clock::now();
    const auto result = Runner::Run(host, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GE(std::chrono::steady_clock::now() - start, Minimiser::away) << "the loop waited for the restore";
    EXPECT_EQ(result.frames, 20);

    ASSERT_EQ(minimiser.seen.size(), 2u) << "one suspension, one return";
    const auto& down = minimiser.seen[0];
    const auto& back = minimiser.seen[1];
    EXPECT_TRUE(down.paused);
    EXPECT_FALSE(back.paused);
    EXPECT_TRUE(down.devicePaused) << "the sound device is stopped before the game hears of the pause";
    EXPECT_FALSE(back.devicePaused);
    EXPECT_EQ(down.frame, Minimiser::minimiseAtFrame) << "seen at the next event pump";
    EXPECT_EQ(back.frame, down.frame) << "no frame ran while minimised";
    EXPECT_EQ(back.realtime, down.realtime) << "the frame clock, which times the sound, stood still";
    EXPECT_EQ(back.soundSeconds, down.soundSeconds);
    EXPECT_TRUE(back.soundPlaying) << "the device held the sound in place rather than playing it out";
    EXPECT_FLOAT_EQ(minimiser.firstDeltaBack, 1.0f / 60.0f) << "the time away is not one long frame";
    EXPECT_FALSE(host.Suspended());
}

}  // namespace
