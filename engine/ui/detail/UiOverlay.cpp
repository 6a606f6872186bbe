#include "engine/ui/detail/UiOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/RenderContext.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

int PixelSize(float fontSize) { return std::max(static_cast<int>(std::lround(fontSize)), 1); }

// A point of the quad given as fractions of its rectangle (0..1 from the lower-left), turned with it.
struct QuadFrame {
    Rect rect;
    float cosine = 1, sine = 0;

    QuadFrame(const Rect& rect, float rotationDegrees) : rect(rect) {
        const float radians = rotationDegrees * Mathf::Deg2Rad;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    Vertex2D At(Vector2 fraction, Color color) const {
        const Vector2 offset{(fraction.x - 0.5f) * rect.width, (fraction.y - 0.5f) * rect.height};
        const Vector2 centre = rect.center();
        const Vector2 turned{centre.x + offset.x * cosine - offset.y * sine,
                             centre.y + offset.x * sine + offset.y * cosine};
        return {turned, color, {fraction.x, 1 - fraction.y}};
    }
};

// Where the ray from the centre at an angle leaves the square -1..1, as a fraction of the rectangle.
Vector2 EdgeFraction(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float x = std::cos(radians), y = std::sin(radians);
    const float reach = std::max(std::abs(x), std::abs(y));
    return {(x / reach + 1) * 0.5f, (y / reach + 1) * 0.5f};
}

float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// The radial 360 fill as a fan from the centre: the start and end edges and every corner between,
// so the straight edges of the rectangle come out exact.
std::vector<Vertex2D> RadialFan(const QuadFrame& frame, const UiQuad& quad) {
    static constexpr float originDegrees[4] = {270, 0, 90, 180};  // bottom, right, top, left
    const float start = originDegrees[std::clamp(quad.fillOrigin, 0, 3)];
    const float direction = quad.fillClockwise ? -1.0f : 1.0f;
    const float sweep = quad.fillAmount * 360.0f;
    std::vector<float> offsets{0};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float offset = Wrap360((corner - start) * direction);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);
    std::vector<Vertex2D> triangles;
    const Vertex2D centre = frame.At({0.5f, 0.5f}, quad.color);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(frame.At(EdgeFraction(start + direction * offsets[i]), quad.color));
        triangles.push_back(frame.At(EdgeFraction(start + direction * offsets[i + 1]), quad.color));
    }
    return triangles;
}

// The part of the rectangle a horizontal or vertical fill shows, as fractions.
Rect LinearFillPart(const UiQuad& quad) {
    const float amount = quad.fillAmount;
    if (quad.fillMethod == FillMethod::Horizontal)
        return quad.fillOrigin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
    return quad.fillOrigin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
}

// The sprite's aspect fitted inside the rectangle, centred.
Rect PreserveAspect(const Rect& rect, const Sprite& sprite) {
    if (sprite.width() <= 0 || sprite.height() <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = static_cast<float>(sprite.width()) / static_cast<float>(sprite.height());
    Vector2 size{rect.width, rect.width / aspect};
    if (size.y > rect.height) size = {rect.height * aspect, rect.height};
    const Vector2 centre = rect.center();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

float FontTextMeasurer::Width(std::string_view text, float fontSize) const {
    if (text.empty() || fontSize <= 0) return 0;
    return Font::Measure(text, PixelSize(fontSize)).x;
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    return fontSize <= 0 ? 0 : Font::LineHeight(PixelSize(fontSize));
}

void UiOverlay::Install(Host& host, EventSystem& events) {
    events.SetTextMeasurer(std::make_unique<FontTextMeasurer>());
    // The overlay outlives neither the host nor its event system: it looks the system up each frame.
    auto overlay = std::make_shared<UiOverlay>();
    RenderSystem::Of(host).AddOverlay(kOverlayOrder, [&host, overlay](RenderContext& context) {
        if (auto* system = host.GetSystem<EventSystem>()) overlay->Draw(system->BuildDrawList(), context);
    });
}

void UiOverlay::Draw(const UiDrawList& list, RenderContext& context) {
    context.SetScreenView();
    std::vector<Rect> clips;
    for (const auto& command : list.commands) {
        switch (command.kind) {
            case UiDrawCommand::Kind::Quad: DrawQuad(command.quad, context); break;
            case UiDrawCommand::Kind::Text: DrawText(command.text, context); break;
            case UiDrawCommand::Kind::PushClip:
                clips.push_back(command.clip);
                context.SetClipRect(command.clip);
                break;
            case UiDrawCommand::Kind::PopClip:
                if (!clips.empty()) clips.pop_back();
                context.SetClipRect(clips.empty() ? std::nullopt : std::optional<Rect>(clips.back()));
                break;
        }
    }
    if (!clips.empty()) context.SetClipRect(std::nullopt);
}

void UiOverlay::DrawQuad(const UiQuad& quad, RenderContext& context) {
    if (quad.color.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    const Sprite* sprite = FindSprite(quad.sprite);
    Rect rect = quad.rect;
    const bool filled = quad.type == ImageType::Filled;
    // Sprites carry no border insets, so sliced and tiled images draw stretched like simple ones.
    if (quad.preserveAspect && sprite && (quad.type == ImageType::Simple || filled))
        rect = PreserveAspect(rect, *sprite);
    // Upright quads snap their edges to whole pixels, so neighbouring elements neither overlap nor
    // leave gaps, and an element anchored to the screen's edge reaches it.
    if (quad.rotationDegrees == 0)
        rect = Rect::MinMaxRect(std::round(rect.xMin()), std::round(rect.yMin()), std::round(rect.xMax()),
                                std::round(rect.yMax()));
    const QuadFrame frame(rect, quad.rotationDegrees);
    if (filled && quad.fillAmount <= 0) return;
    if (!filled || quad.fillAmount >= 1) {
        const Vector2 corners[4] = {
            frame.At({0, 0}, quad.color).position, frame.At({1, 0}, quad.color).position,
            frame.At({1, 1}, quad.color).position, frame.At({0, 1}, quad.color).position};
        context.DrawQuad(sprite, corners, quad.color);
        return;
    }
    if (quad.fillMethod == FillMethod::Radial360) {
        const auto triangles = RadialFan(frame, quad);
        context.DrawTriangles(triangles, {}, sprite);
        return;
    }
    const Rect part = LinearFillPart(quad);
    const Vertex2D corners[4] = {
        frame.At(part.min(), quad.color), frame.At({part.xMax(), part.yMin()}, quad.color),
        frame.At(part.max(), quad.color), frame.At({part.xMin(), part.yMax()}, quad.color)};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    context.DrawTriangles(corners, indices, sprite);
}

void UiOverlay::DrawText(const UiText& text, RenderContext& context) {
    if (text.color.a <= 0) return;
    // The lines come laid out by the event system's measurer; each is drawn where it was placed.
    TextStyle style;
    style.anchor = TextAnchor::LowerLeft;
    style.richText = false;
    for (const auto& line : text.lines) {
        TextBlock block;
        block.size = line.box.size();
        TextLine drawn;
        drawn.width = line.box.width;
        drawn.height = line.box.height;
        for (const auto& run : line.runs) {
            drawn.runs.push_back({run.text, PixelSize(run.fontSize), run.box.x - line.box.x, run.box.width});
        }
        block.lines.push_back(std::move(drawn));
        context.DrawText(block, style, line.box.position(), 1, text.color);
    }
}

const Sprite* UiOverlay::FindSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto found = sprites.find(name); found != sprites.end()) return found->second.get();
    std::shared_ptr<Sprite> sprite;
    if (name.front() == '{') {
        try {
            sprite = Sprite::FromShape(nlohmann::json::parse(name).get<ShapeDescription>());
        } catch (const std::exception& error) {
            Log::Warning("UI sprite: the shape description '{}' could not be read: {}", name, error.what());
        }
    } else {
        sprite = Sprite::Load(name);  // warns when missing
    }
    return sprites.emplace(name, std::move(sprite)).first->second.get();
}

}  // namespace engine
