// UiOverlay: the bridge from the UI to the renderer. It draws the event system's draw list as a
// render overlay after the world (quads with their sprites, filled images, clip rects and text), and
// gives the event system a text measurer backed by the render font, so layout and drawing agree.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/detail/TextMeasurer.h"
#include "engine/ui/detail/UiDrawList.h"

namespace engine {

class EventSystem;
class Host;
class RenderContext;
class Sprite;

// Widths and line heights from the render Font (DejaVu Sans) at the size rounded to whole pixels,
// the size the text is then drawn at.
class FontTextMeasurer final : public TextMeasurer {
public:
    float Width(std::string_view text, float fontSize) const override;
    float LineHeight(float fontSize) const override;
};

class UiOverlay {
public:
    // Among the render overlays: the UI draws before the mask fade (1000).
    static constexpr int kOverlayOrder = 0;

    // Adds the UI's overlay to the host's RenderSystem and the font measurer to the event system.
    // EventSystem::Of does this when it makes the event system.
    static void Install(Host& host, EventSystem& events);

    // Draws a draw list in the context's screen view (pixels from the bottom-left).
    void Draw(const UiDrawList& list, RenderContext& context);

private:
    void DrawQuad(const UiQuad& quad, RenderContext& context);
    void DrawText(const UiText& text, RenderContext& context);
    // The sprite by resource name (Sprites/<name>.json) or inline shape description (JSON text);
    // nullptr when there is none, remembered so a missing sprite warns once.
    const Sprite* FindSprite(const std::string& name);

    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

}  // namespace engine
