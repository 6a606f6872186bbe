// CrossPromotionAdPlayer: the house-ad button: a short clip of another of the maker's games with its title
// under it. Each Play moves on to the next game; the clip's start reports an impression to the tracking
// service, and a tap opens the game's tracked store link. With no game to show it hides (and stays active).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "monetisation/crosspromotion/CrossPromotionAdSetting.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace platform::http {
class Request;
}

namespace VirovIvevez {

class UIVideoPlayer;

class CrossPromotionAdPlayer : public engine::Behaviour {
public:
    // The stock player, registered on first use of Build.
    static constexpr std::string_view TemplatePath = "CrossPromotion/CrossPromotionAdPlayer";

    bool playOnStart = true;

    // A stock player under parent (or at the scene's root, on its own canvas).
    static CrossPromotionAdPlayer* Build(engine::Transform* parent = nullptr);

    void Awake() override;
    void Start() override;
    void Play();
    void Show();
    void Hide();

    // The game shown now, and the address a tap opens (empty: a tap does nothing).
    const std::optional<CrossPromotionAdSetting>& Current() const { return current; }
    const std::string& ClickAddress() const { return clickAddress; }
    engine::Button* ButtonPart() const { return button.Get(); }
    UIVideoPlayer* VideoPart() const { return videoPlayer.Get(); }
    engine::Text* TitlePart() const { return titleLabel.Get(); }

private:
    void OnVideoStarted(const CrossPromotionAdSetting& setting, const std::string& impressionLink);
    void OnClick(const CrossPromotionAdSetting& setting, const std::string& address);
    engine::Routine ReportAnswer(std::shared_ptr<const platform::http::Request> request);

    engine::Ref<engine::Button> button;
    engine::Ref<UIVideoPlayer> videoPlayer;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::CanvasGroup> group;
    std::optional<CrossPromotionAdSetting> current;
    std::string clickAddress;
};

void RegisterCrossPromotionAdPlayerTemplate();

}  // namespace VirovIvevez
