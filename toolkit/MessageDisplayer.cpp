/*
 * Shows pop-up messages with pooled texts: TakeStyled borrows and styles one, a ShowMessage or
 * ShowMessage3D overload places it, and the Present routine animates it in, holds it, animates it
 * out and hands it back to its pool. The shorter overloads only fill in what the caller left out,
 * with no rotation or the default settings. Awake reads those defaults from the pools' templates,
 * so it has to run before they are used. RegisterTemplates describes the stock objects that all
 * this works on.
 */
#include "toolkit/MessageDisplayer.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/AbstractTextMesh.h"
#include "toolkit/CanvasTextBasic.h"

namespace TovariUtilities {

using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Copies only the look of the text. Lifetime and animation settings are not taken from it and are
// left to their own defaults.
MessageDisplayer::FontSettings::FontSettings(const IUIText& text)
    : color(text.Color()), fontSize(text.FontSize()), anchor(text.Alignment()) {}

void MessageDisplayer::Awake() {
    SingletonComponent::Awake();
    // A displayer already being destroyed stops here, so it neither reads the pools nor logs
    // warnings about them.
    if (IsDestroying()) return;
    // The look is copied once, so a later change to the template does not reach the default
    // settings.
    if (auto* pool = textPool.Get(); pool && pool->GetOriginal()) {
        defaultCanvasFontSettings = FontSettings(*pool->GetOriginal());
    } else {
        engine::Log::Warning(
            "MessageDisplayer '{}': no screen-space text pool template; plain white text is used", name());
    }
    if (auto* pool = textMeshPool.Get(); pool && pool->GetOriginal()) {
        default3DFontSettings = FontSettings(*pool->GetOriginal());
    } else {
        engine::Log::Warning("MessageDisplayer '{}': no world text pool template; plain white text is used",
                             name());
    }
    // A camera that is already set is kept; the main camera only fills the gap.
    if (!uiCamera) uiCamera = engine::Camera::main();
}

// While uiCamera is empty, the main camera is looked up at each call and not stored.
engine::Camera* MessageDisplayer::Camera() const {
    // A scene may add its camera after the displayer woke.
    return uiCamera ? uiCamera.Get() : engine::Camera::main();
}

// Gives a null pointer when there is no pool or the pool hands out nothing, and the callers then
// show nothing. A reused text may still carry the look of its last message, so text, colour, size,
// alignment and scale are all written each time.
template <typename Pool>
auto* MessageDisplayer::TakeStyled(Pool* pool, const std::string& message, const FontSettings& settings) {
    auto* text = pool ? pool->GetInstance() : nullptr;
    // Returns the typed null pointer, because a plain nullptr would not fit the deduced return
    // type.
    if (!text) return text;
    text->SetText(message);
    text->SetColor(settings.color);
    text->SetFontSize(settings.fontSize);
    text->SetAlignment(settings.anchor);
    text->transform().SetLocalScale({1, 1, 1});
    // Activated last, so that the text already has its new content and style when it appears.
    text->gameObject().SetActive(true);
    return text;
}

// The arguments are taken by value because the routine goes on over later frames, when the
// caller's settings may be gone. The text is looked up again after the wait, since it can be
// destroyed while the message is showing.
template <typename T>
engine::Routine MessageDisplayer::Present(engine::Ref<T> text, engine::Ref<ObjectPool<T>> pool,
                                          FontSettings settings) {
    // Named, not temporaries in the co_await: GCC 12 destroys such a temporary's captures twice.
    if (auto* part = text.Get()) {
        auto show = settings.showAnimation.GetAnimation(*part, settings.showAnimationTime);
        co_await show;
    }
    // A lifetime of 0 or less skips the hold, and the hide animation follows the show animation
    // directly. If the animations last as long as asked, 0.2 to show, 1 to hold and 0.3 to hide
    // keep the text for about 1.5 seconds.
    if (settings.limitLife > 0) co_await engine::Seconds(settings.limitLife);
    if (auto* part = text.Get()) {
        auto hide = settings.hideAnimation.GetAnimation(*part, settings.hideAnimationTime);
        co_await hide;
    }
    // Returned only after the hide animation, so that the pool cannot give the text to another
    // message while this one is still fading.
    if (auto* home = pool.Get()) home->ReturnInstance(text);
}

// Screen-space texts.

void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition) {
    // In the overloads without a parent, the type of the position decides its meaning: a Vector2
    // is an anchored position under the text pool, and a Vector3 is a world point that is
    // projected to the screen.
    ShowMessage(message, anchoredPosition, Quaternion::identity(), defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition,
                                   Quaternion rotation) {
    ShowMessage(message, anchoredPosition, rotation, defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition,
                                   Vector3 eulerAngles) {
    ShowMessage(message, anchoredPosition, Quaternion::Euler(eulerAngles), defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition,
                                   const FontSettings& settings) {
    ShowMessage(message, anchoredPosition, Quaternion::identity(), settings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition, Vector3 eulerAngles,
                                   const FontSettings& settings) {
    ShowMessage(message, anchoredPosition, Quaternion::Euler(eulerAngles), settings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector2 anchoredPosition, Quaternion rotation,
                                   const FontSettings& settings) {
    // The pool is needed here already, before a text is taken, because its transform serves as the
    // parent.
    auto* pool = textPool.Get();
    if (!pool) {
        engine::Log::Warning("MessageDisplayer.ShowMessage: no text pool; \"{}\" is not shown", message);
        return;
    }
    ShowMessage(message, Vector3(anchoredPosition), rotation, pool->transform(), settings);
}

void MessageDisplayer::ShowMessage(const std::string& message, Vector3 localPosition,
                                   Quaternion localRotation, Transform& parent,
                                   const FontSettings& settings) {
    auto* text = TakeStyled(textPool.Get(), message, settings);
    if (!text) return;
    // The parent comes first because the position and rotation set below are relative to it.
    text->transform().SetParent(&parent, true);
    // With a rect only x and y count, so (10, 20, 5) lands at (10, 20); without one, all three are
    // used as a local position.
    if (auto* rect = text->rectTransform()) {
        rect->SetAnchoredPosition(Vector2(localPosition));
    } else {
        text->transform().SetLocalPosition(localPosition);
    }
    text->transform().SetLocalRotation(localRotation);
    StartRoutine(Present<AbstractCanvasText>(text, textPool, settings));
}

void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition) {
    ShowMessage(message, worldPosition, Quaternion::identity(), defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition, Quaternion rotation) {
    ShowMessage(message, worldPosition, rotation, defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition, Vector3 eulerAngles) {
    ShowMessage(message, worldPosition, Quaternion::Euler(eulerAngles), defaultCanvasFontSettings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition,
                                   const FontSettings& settings) {
    ShowMessage(message, worldPosition, Quaternion::identity(), settings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition, Vector3 eulerAngles,
                                   const FontSettings& settings) {
    ShowMessage(message, worldPosition, Quaternion::Euler(eulerAngles), settings);
}
void MessageDisplayer::ShowMessage(const std::string& message, Vector3 worldPosition, Quaternion rotation,
                                   const FontSettings& settings) {
    auto* text = TakeStyled(textPool.Get(), message, settings);
    if (!text) return;
    // Under a canvas, world coordinates are screen pixels.
    if (auto* camera = Camera()) {
        // Projected once, when the message starts, so the text stays at that screen point even if
        // the camera or the thing it marks moves on. Without a camera the message is still shown,
        // at the position the text already had.
        text->transform().SetPosition(camera->WorldToScreenPoint(worldPosition));
    } else {
        engine::Log::Warning("MessageDisplayer.ShowMessage: no camera to place \"{}\" over the world",
                             message);
    }
    // Applied in the text's own local space; the camera's rotation plays no part in it.
    text->transform().SetLocalRotation(rotation);
    StartRoutine(Present<AbstractCanvasText>(text, textPool, settings));
}

// World texts.

void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position) {
    // World texts have defaults of their own, read from the mesh pool's template, so changing the
    // canvas defaults does not affect them.
    ShowMessage3D(message, position, Quaternion::identity(), default3DFontSettings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position, Quaternion rotation) {
    ShowMessage3D(message, position, rotation, default3DFontSettings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position, Vector3 eulerAngles) {
    ShowMessage3D(message, position, Quaternion::Euler(eulerAngles), default3DFontSettings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position,
                                     const FontSettings& settings) {
    ShowMessage3D(message, position, Quaternion::identity(), settings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position, Vector3 eulerAngles,
                                     const FontSettings& settings) {
    ShowMessage3D(message, position, Quaternion::Euler(eulerAngles), settings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position, Quaternion rotation,
                                     const FontSettings& settings) {
    auto* pool = textMeshPool.Get();
    if (!pool) {
        engine::Log::Warning("MessageDisplayer.ShowMessage3D: no world text pool; \"{}\" is not shown",
                             message);
        return;
    }
    ShowMessage3D(message, position, rotation, pool->transform(), settings);
}
void MessageDisplayer::ShowMessage3D(const std::string& message, Vector3 position, Quaternion rotation,
                                     Transform& parent, const FontSettings& settings) {
    auto* text = TakeStyled(textMeshPool.Get(), message, settings);
    if (!text) return;
    text->transform().SetParent(&parent, true);
    // Set after parenting and in world space, unlike the canvas overload that takes a parent: here
    // the parent only groups the text and does not shift it.
    text->transform().SetPositionAndRotation(position, rotation);
    StartRoutine(Present<AbstractTextMesh>(text, textMeshPool, settings));
}

// Stock templates.

namespace {
constexpr std::string_view canvasTextTemplate = "UI/MessageText";
constexpr std::string_view worldTextTemplate = "UI/MessageText3D";
}  // namespace

// Registers the two text templates and then the displayer's own, whose builder creates a copy of
// each by name; both must therefore be registered by the time that builder runs.
void MessageDisplayer::RegisterTemplates() {
    engine::Templates::Register(std::string(canvasTextTemplate), [](engine::SceneObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({600, 160});
        auto& text = root.AddComponent<engine::Text>();
        text.SetColor(engine::Color::white());  // opaque: the pop-up fades up to this alpha
        text.SetFontSize(80);
        text.SetAnchor(engine::TextAnchor::MiddleCenter);
        // A message wider than the 600-unit box runs past its edges on one line instead of
        // wrapping.
        text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        // Keeps a pop-up from catching clicks meant for the controls beneath it.
        text.SetRaycastTarget(false);
        root.AddComponent<CanvasTextBasic>();
    });
    engine::Templates::Register(std::string(worldTextTemplate), [](engine::SceneObject& root) {
        auto& mesh = root.AddComponent<engine::TextMesh>();
        mesh.color = engine::Color::white();  // opaque, as above
        mesh.fontSize = 60;
        mesh.characterSize = 0.5f;
        mesh.anchor = engine::TextAnchor::MiddleCenter;
        mesh.alignment = engine::TextAlignment::Center;
        root.AddComponent<Text3D>();
    });
    engine::Templates::Register(
        std::string(singletonTemplateFolder) + "/" + std::string(singletonName),
        [](engine::SceneObject& root) {
            auto& canvasObject = engine::CreateUiObject("MessageCanvas", &root.transform());
            auto& canvas = canvasObject.AddComponent<engine::Canvas>();
            // Draws the messages over canvases with a sorting order below 50.
            canvas.SetSortingOrder(50);
            canvasObject.AddComponent<engine::CanvasScaler>();
            auto& poolObject = engine::CreateUiObject("CanvasTextPool", &canvasObject.transform());
            auto& canvasPool = poolObject.AddComponent<CanvasTextPool>();
            // The template is switched off so that it does not show up as a message itself;
            // TakeStyled activates the instances it takes.
            engine::Instantiate(canvasTextTemplate, &poolObject.transform())->SetActive(false);

            auto& meshPoolObject = engine::CreateObject("TextMeshPool", &root.transform());
            auto& meshPool = meshPoolObject.AddComponent<TextMeshPool>();
            engine::Instantiate(worldTextTemplate, &meshPoolObject.transform())->SetActive(false);

            auto& displayer = root.AddComponent<MessageDisplayer>();
            // Awake reads the default looks through these two references, and every message later
            // takes its text from one of them.
            displayer.textPool = canvasPool;
            displayer.textMeshPool = meshPool;
        });
}

}  // namespace TovariUtilities
