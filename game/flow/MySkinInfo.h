// MySkinInfo: one skin of a group (settings asset "Settings/Skins/<GroupID>/<id>"): its colours, the
// visual template, the thumbnail and two saved flags, "<FullID>IsAvailable" (unlocked) and
// "<FullID>IsUsed" (seen selected). The group sets GroupID and creates the flags in Init.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "game/flow/IGameItem.h"
#include "game/world/ISkinCatalog.h"
#include "toolkit/RegisterParameter.h"

namespace engine {
class Sprite;
struct Template;
}  // namespace engine

class MySkinGroup;

class MySkinInfo : public IGameItem, public ISkin {
public:
    std::string id;
    std::string GroupID;
    engine::Color BGColor = engine::Color::white();  // the shop tile's background
    // The figure's colours: the body, and the second colour (the scarf) followers take from their pool.
    engine::Color bodyColor = engine::Color::white();
    engine::Color subColor = engine::Color::white();
    // The visual's template path; empty means "Skins/<FullID>".
    std::string templatePath;

    // Called by the group: the group link and the two saved flags, read from the preferences now.
    void Init(MySkinGroup& group);
    bool IsInitialised() const { return isAvailable != nullptr; }

    GameItemType Type() const override { return GameItemType::Skin; }
    const std::string& ID() const override { return id; }
    // GroupID + id, computed on first use.
    const std::string& FullID() const override;
    int Count() const override { return 1; }
    void Earn(int) override {}
    bool Spend(int) override { return false; }

    TovariUtilities::RegisterBoolParameter& IsAvailable();
    TovariUtilities::RegisterBoolParameter& IsUsed();
    bool Available() { return IsAvailable().GetValue(); }
    bool IsNew() { return IsAvailable().GetValue() && !IsUsed().GetValue(); }
    // Whether the group has this skin selected; answering true also marks it used (no longer new).
    bool IsSelect();

    // The template the actor's skin changer copies; nullptr, with one log line, when none is registered.
    const engine::Template* Template() const override;
    // "<FullID>Thumbnail" from "Skins/Thumbnails/" when such a sprite file exists, else a small figure
    // drawn from the skin's colours, made once.
    std::shared_ptr<engine::Sprite> Thumbnail();
    // The thumbnail's body as a UI sprite name (an inline shape description), for screen images.
    std::string ThumbnailShapeName() const;

private:
    MySkinGroup* group = nullptr;
    mutable std::string fullID;
    std::unique_ptr<TovariUtilities::RegisterBoolParameter> isUsed;
    std::unique_ptr<TovariUtilities::RegisterBoolParameter> isAvailable;
    std::shared_ptr<engine::Sprite> thumbnail;
};

void from_json(const nlohmann::json& json, MySkinInfo& skin);
