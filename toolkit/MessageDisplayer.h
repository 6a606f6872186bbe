// MessageDisplayer: pops up short floating texts ("+3" and the like). Each message takes a text part
// from a pool, is styled, pops in (unscaled time), stays a moment (scaled time), fades out and goes
// back to its pool. Screen-space texts sit on the canvas, or over a world position; 3D texts sit in
// the world.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "toolkit/IUIText.h"
#include "toolkit/SingletonComponent.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/UIPartPools.h"

namespace TovariUtilities {

class MessageDisplayer : public SingletonComponent<MessageDisplayer> {
public:
    static constexpr std::string_view singletonName = "MessageDisplayer";

    struct FontSettings {
        engine::Color color = engine::Color::white();
        int fontSize = 14;
        int anchor = 4;  // anchor index 0..8
        UIAnimation showAnimation = UIAnimationUtil::PopUpAnimation();
        UIAnimation hideAnimation = UIAnimationUtil::DefaultHideAnimation();
        float showAnimationTime = 0.4f;  // seconds, unscaled
        float hideAnimationTime = 0.3f;  // seconds, unscaled
        float limitLife = 0.2f;          // seconds of scaled time between show and hide

        FontSettings() = default;
        // The text's colour, font size and alignment.
        explicit FontSettings(const IUIText& text);
    };

    // Scene data, set before the displayer wakes.
    engine::Ref<CanvasTextPool> textPool;
    engine::Ref<TextMeshPool> textMeshPool;
    engine::Ref<engine::Camera> uiCamera;  // the main camera when not set

    // Taken from the pools' template texts when the displayer wakes.
    const FontSettings& DefaultCanvasFontSettings() const { return defaultCanvasFontSettings; }
    const FontSettings& Default3DFontSettings() const { return default3DFontSettings; }

    // On the canvas: a child of the text pool at the anchored position.
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition,
                     engine::Quaternion rotation);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition,
                     engine::Vector3 eulerAngles);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition,
                     const FontSettings& settings);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition,
                     engine::Quaternion rotation, const FontSettings& settings);
    void ShowMessage(const std::string& message, engine::Vector2 anchoredPosition,
                     engine::Vector3 eulerAngles, const FontSettings& settings);
    // A child of parent at the anchored position (x, y of localPosition) and local rotation.
    void ShowMessage(const std::string& message, engine::Vector3 localPosition,
                     engine::Quaternion localRotation, engine::Transform& parent,
                     const FontSettings& settings);

    // On the canvas over a world position: the screen point of the position seen by uiCamera.
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition);
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition, engine::Quaternion rotation);
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition, engine::Vector3 eulerAngles);
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition, const FontSettings& settings);
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition, engine::Quaternion rotation,
                     const FontSettings& settings);
    void ShowMessage(const std::string& message, engine::Vector3 worldPosition, engine::Vector3 eulerAngles,
                     const FontSettings& settings);

    // In the world: a child of the 3D text pool at the world pose.
    void ShowMessage3D(const std::string& message, engine::Vector3 position);
    void ShowMessage3D(const std::string& message, engine::Vector3 position, engine::Quaternion rotation);
    void ShowMessage3D(const std::string& message, engine::Vector3 position, engine::Vector3 eulerAngles);
    void ShowMessage3D(const std::string& message, engine::Vector3 position, const FontSettings& settings);
    void ShowMessage3D(const std::string& message, engine::Vector3 position, engine::Quaternion rotation,
                       const FontSettings& settings);
    void ShowMessage3D(const std::string& message, engine::Vector3 position, engine::Vector3 eulerAngles,
                       const FontSettings& settings);
    // A child of parent (keeping the world pose) at the world position and rotation.
    void ShowMessage3D(const std::string& message, engine::Vector3 position, engine::Quaternion rotation,
                       engine::Transform& parent, const FontSettings& settings);

    // Registers the stock template "Singletons/MessageDisplayer" (a canvas text pool and a world text
    // pool whose templates are white, fully opaque, centred) and the text templates it uses.
    static void RegisterTemplates();

protected:
    void Awake() override;

private:
    // Takes a text from the pool and styles it; nullptr (the pool logged why) when there is none.
    template <typename Pool>
    static auto* TakeStyled(Pool* pool, const std::string& message, const FontSettings& settings);
    // Show, stay, hide, then back to the pool.
    template <typename T>
    engine::Routine Present(engine::Ref<T> text, engine::Ref<ObjectPool<T>> pool, FontSettings settings);
    engine::Camera* Camera() const;

    FontSettings defaultCanvasFontSettings;
    FontSettings default3DFontSettings;
};

}  // namespace TovariUtilities
