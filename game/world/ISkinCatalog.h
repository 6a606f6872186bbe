// The game's skins as the world's actors read them: a skin's visual template, a group's unlocked skins and
// the selected skin of a group. The game's MySkinInfo, MySkinGroup and MySkinManager implement them; the
// world finds the manager as a component through ISkinCatalog, so it needs none of the shop's headers.
#pragma once

#include <string>
#include <vector>

namespace engine {
struct Template;
}

class ISkin {
public:
    virtual ~ISkin() = default;
    // The template the actor's skin changer copies; nullptr, with one log line, when none is registered.
    virtual const engine::Template* Template() const = 0;
    // The group id and the skin id, for log lines.
    virtual const std::string& FullID() const = 0;
};

class ISkinGroup {
public:
    virtual ~ISkinGroup() = default;
    // The unlocked skins, in list order.
    virtual std::vector<ISkin*> AvailableSkins() const = 0;
};

class ISkinCatalog {
public:
    virtual ~ISkinCatalog() = default;
    // nullptr when the group does not exist.
    virtual ISkinGroup* GetSkinGroup(const std::string& groupID) const = 0;
    // The selected skin; the group's default when the saved id names no skin of it.
    virtual ISkin* GetCurrentSelectSkin(const std::string& groupID) const = 0;
};
