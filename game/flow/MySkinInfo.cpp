/*
 * Gives a skin its saved flags, its visual template and a thumbnail. Init links the skin to its
 * group and creates the flags under the full id, so the flag accessors and IsSelect depend on it.
 * The thumbnail is taken from a stored sprite or painted in memory by stamping shapes over one
 * another; the same body shape also feeds the text description used for screen images.
 */
#include "game/flow/MySkinInfo.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/math/MathJson.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "game/flow/MySkinGroup.h"
#include "toolkit/MyAssetStore.h"

using TovariUtilities::RegisterBoolParameter;

namespace {

constexpr int ThumbnailSize = 64;  // pixels, square
constexpr float OutlineShade = 0.72f;

// Scales the colour and leaves alpha alone: at 0.72 a channel of 0.5 becomes 0.36.
engine::Color Shade(engine::Color color, float shade) {
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

engine::ShapeDescription ShapeOf(engine::ShapeKind kind, int width, int height, engine::Color fill) {
    engine::ShapeDescription shape;
    shape.kind = kind;
    shape.width = width;
    shape.height = height;
    shape.fill = fill;
    return shape;
}

// Draws the shape over the canvas with its lower-left corner at (left, bottom), blending by alpha.
void Stamp(std::vector<engine::Color32>& canvas, const engine::ShapeDescription& shape, int left,
           int bottom) {
    const auto pixels = engine::Sprite::Rasterize(shape);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            // Row 0 of the raster is the shape's top while positions count from the bottom, so y
            // is flipped here and flipped back for the canvas, whose first row is also the top.
            // For the body, 54 high at bottom 4, y = 0 gives 57 from the bottom, which is canvas
            // row 6.
            const int cx = left + x, cyFromBottom = bottom + (shape.height - 1 - y);
            // Parts beyond the canvas are cut off, which keeps the index below in range.
            if (cx < 0 || cx >= ThumbnailSize || cyFromBottom < 0 || cyFromBottom >= ThumbnailSize) continue;
            const engine::Color source = pixels[static_cast<std::size_t>(y * shape.width + x)];
            if (source.a <= 0) continue;
            auto& target =
                canvas[static_cast<std::size_t>((ThumbnailSize - 1 - cyFromBottom) * ThumbnailSize + cx)];
            const engine::Color below = target;
            // The canvas holds colours not multiplied by alpha, so the weighted sum is divided by
            // the combined alpha. A source of alpha 0.5 over a clear pixel keeps its full colour
            // at alpha 0.5; over an opaque one it mixes half and half.
            const float alpha = source.a + below.a * (1 - source.a);
            const engine::Color mixed = alpha > 0
                                            ? (source * source.a + below * (below.a * (1 - source.a))) / alpha
                                            : engine::Color::clear();
            target = engine::Color{mixed.r, mixed.g, mixed.b, alpha};
        }
    }
}

engine::ShapeDescription BodyShape(engine::Color body) {
    auto shape = ShapeOf(engine::ShapeKind::Capsule, 40, 54, body);
    shape.outline = Shade(body, OutlineShade);
    shape.outlineWidth = 3;
    return shape;
}

}  // namespace

void MySkinInfo::Init(MySkinGroup& owner) {
    group = &owner;
    GroupID = owner.GroupID;
    // The cached id may have been built before GroupID was set, so it is dropped before the flags
    // take their keys from it.
    fullID.clear();
    isUsed = std::make_unique<RegisterBoolParameter>(FullID() + "IsUsed", false);
    isAvailable = std::make_unique<RegisterBoolParameter>(FullID() + "IsAvailable", false);
}

const std::string& MySkinInfo::FullID() const {
    if (fullID.empty()) fullID = GroupID + id;
    return fullID;
}

RegisterBoolParameter& MySkinInfo::IsAvailable() {
    assert(isAvailable && "a skin's flags exist once its group has run Init (MySkinManager does it)");
    return *isAvailable;
}

RegisterBoolParameter& MySkinInfo::IsUsed() {
    assert(isUsed && "a skin's flags exist once its group has run Init (MySkinManager does it)");
    return *isUsed;
}

bool MySkinInfo::IsSelect() {
    // Init sets the group and creates the flags together, so past this test IsUsed has a flag to
    // return.
    if (!group || group->CurrentSelectSkinID() != FullID()) return false;
    IsUsed().SetValue(true);
    return true;
}

const engine::Template* MySkinInfo::Template() const {
    const std::string path = templatePath.empty() ? "Skins/" + FullID() : templatePath;
    const auto* found = engine::Templates::Find(path);
    if (!found) engine::Log::Error("skin {}: no visual template is registered at {}", FullID(), path);
    return found;
}

std::shared_ptr<engine::Sprite> MySkinInfo::Thumbnail() {
    // Kept once made, so colours changed afterwards do not alter it.
    if (thumbnail) return thumbnail;
    const std::string name = FullID() + "Thumbnail";
    const std::string folder(TovariUtilities::AssetFolder::SkinThumbnails);
    // Asked first: the store logs an error for every name it cannot find.
    if (engine::Resources::Exists("Sprites/" + folder + name, ".json")) {
        thumbnail =
            TovariUtilities::MyAssetStore::Instance().GetAsset<std::shared_ptr<engine::Sprite>>(name, folder);
        if (thumbnail) return thumbnail;
    }
    // The figure from the front: the body with its outline, the scarf in the second colour, two eyes.
    std::vector<engine::Color32> canvas(ThumbnailSize * ThumbnailSize,
                                        engine::Color32(engine::Color::clear()));
    // Later stamps cover earlier ones. The body spans columns 12 to 51, centred in 64; the 42-wide
    // scarf, columns 11 to 52, sticks out a pixel on each side.
    Stamp(canvas, BodyShape(bodyColor), 12, 4);
    auto scarf = ShapeOf(engine::ShapeKind::RoundedRectangle, 42, 8, subColor);
    scarf.cornerRadius = 4;
    Stamp(canvas, scarf, 11, 22);
    const engine::Color eye{0.11f, 0.1f, 0.14f, 1};
    // The eyes span columns 22 to 28 and 35 to 41, each 22 pixels in from its edge.
    Stamp(canvas, ShapeOf(engine::ShapeKind::Circle, 7, 7, eye), 22, 36);
    Stamp(canvas, ShapeOf(engine::ShapeKind::Circle, 7, 7, eye), 35, 36);
    thumbnail =
        std::make_shared<engine::Sprite>(name, ThumbnailSize, ThumbnailSize, std::move(canvas), 100.0f);
    return thumbnail;
}

std::string MySkinInfo::ThumbnailShapeName() const {
    const auto shape = BodyShape(bodyColor);
    const auto hex = [](engine::Color color) {
        const engine::Color32 c = color;
        // Room for the hash sign, eight hex digits and the terminating zero.
        char text[10];
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
        return std::string(text);
    };
    nlohmann::json json = {
        {"kind", "capsule"},       {"width", shape.width},          {"height", shape.height},
        {"fill", hex(shape.fill)}, {"outline", hex(shape.outline)}, {"outlineWidth", shape.outlineWidth}};
    return json.dump();
}

void from_json(const nlohmann::json& json, MySkinInfo& skin) {
    engine::ReadField(json, "id", skin.id);
    engine::ReadField(json, "BGColor", skin.BGColor);
    engine::ReadField(json, "bodyColor", skin.bodyColor);
    engine::ReadField(json, "subColor", skin.subColor);
    engine::ReadField(json, "templatePath", skin.templatePath);
}
