// AdView: the full-screen ad the player sees while an interstitial or rewarded ad shows: an opaque panel
// on a canvas above everything else, the network and the format, a countdown in unscaled time and a
// close button. Tapping the panel is a click on the ad. Also the banner strip a shown banner draws.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "platform/ads/AdNetwork.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform::ads {

// Above the game's screens, dialogs and fades: an ad covers the whole game.
inline constexpr int AdViewCanvasOrder = 32000;
inline constexpr int BannerCanvasOrder = AdViewCanvasOrder - 1;

struct AdViewSpec {
    std::string networkName;
    bool rewarded = false;
    // Interstitial: until the close button appears. Rewarded: until the reward is earned; the close
    // button is there from the start, and closing earlier forfeits the reward.
    float lengthSeconds = 5;
};

class AdView : public engine::Behaviour {
public:
    // Builds the view on the current host; it survives scene loads until Dismiss.
    static AdView& Build(const AdViewSpec& spec);

    void Update() override;
    // Countdown text and close button from the unscaled time since the view was built.
    void Refresh();

    double ElapsedSeconds() const;
    bool LengthElapsed() const;
    bool CloseButtonShown() const;
    // The centre of the close button in screen pixels from the bottom left, while it is shown.
    std::optional<engine::Vector2> CloseButtonCentre() const;
    void Dismiss();

private:
    AdViewSpec spec;
    double startSeconds = 0;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::SceneObject> closeButton;
};

// A thin strip in the banner's background colour at its position, drawn while `look` gives a colour (read
// every frame on the main thread; empty hides it). It takes no touches: the game's own buttons near the edge
// stay usable.
class BannerStrip : public engine::Behaviour {
public:
    static engine::Ref<engine::SceneObject> Build(BannerPosition position, engine::Color background,
                                                  const std::string& networkName,
                                                  std::function<std::optional<engine::Color>()> look);
    void Update() override;

private:
    std::function<std::optional<engine::Color>()> look;
    engine::Ref<engine::SceneObject> strip;
    engine::Ref<engine::Image> image;
};

}  // namespace platform::ads
