/*
 * Keeps one compile-time table of stage parts and turns each row into an engine template. The list
 * handed to callers and the registration walk the same array, so the two cannot disagree. When a
 * template is built, its callback adds and fills a StagePart, shifts the root sideways by its
 * direction and hangs a child at the row's interval.
 */
#include "game/world/PlaceholderStageParts.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

namespace {

constexpr float SideX = 4.5f;  // how far a sided part sits from the column's centre

constexpr auto Parts = [] {
    using D = GenerateDirection;
    // The size is fixed by hand: with fewer rows than 24 the rest would have a null path, with
    // more the table would not compile. Keep the rows sorted by path, as the header promises that
    // order.
    std::array<PlaceholderStagePart, 24> parts = {{
        {"Stage/Balloon/BalloonAny", D::Center, true, 10},
        {"Stage/Balloon/BalloonLeft", D::Left, false, 10},
        {"Stage/Block/BlockAny", D::Center, true, 8},
        {"Stage/Block/BlockCenter", D::Center, false, 8},
        {"Stage/Bonus/BonusAny", D::Center, true, 12},
        {"Stage/Bonus/BonusLeft", D::Left, false, 12},
        {"Stage/Bonus/BonusRight", D::Right, false, 12},
        {"Stage/Character/CharacterAny", D::Center, true, 10},
        {"Stage/Character/CharacterRight", D::Right, false, 10},
        {"Stage/Juzi/JuziAny", D::Center, true, 10},
        {"Stage/Juzi/JuziCenter", D::Center, false, 10},
        {"Stage/Meteo/MeteoAny", D::Center, true, 12},
        {"Stage/Meteo/MeteoLeft", D::Left, false, 12},
        {"Stage/Meteo/MeteoRight", D::Right, false, 12},
        {"Stage/Needle/NeedleAny", D::Center, true, 10},
        {"Stage/Needle/NeedleCenter", D::Center, false, 10},
        {"Stage/Needle/NeedleLeft", D::Left, false, 10},
        {"Stage/Needle/NeedleRight", D::Right, false, 10},
        {"Stage/Propeller/PropellerAny", D::Center, true, 14},
        {"Stage/Propeller/PropellerLeft", D::Left, false, 14},
        {"Stage/Propeller/PropellerRight", D::Right, false, 14},
        {"Stage/Star/StarA", D::Center, true, 10},
        {"Stage/Star/StarB", D::Center, true, 10},
        {"Stage/Star/StarCenter", D::Center, false, 10},
    }};
    return parts;
}();

}  // namespace

std::span<const PlaceholderStagePart> PlaceholderStageParts() { return Parts; }

void RegisterPlaceholderStageParts() {
    for (const auto& definition : Parts) {
        // The callback holds its own copy of the row, so it does not depend on the loop variable
        // when it runs later.
        engine::Templates::Register(definition.path, [definition](engine::SceneObject& root) {
            auto& part = root.AddComponent<StagePart>();
            part.interval = definition.interval;
            part.defaultGenerateDirection = definition.direction;
            if (definition.anyDirection) part.xPosArray = {-SideX, 0, SideX};
            // The enum's numeric value is the multiplier: 0 stays at the centre, 1 would give x =
            // 4.5.
            root.transform().SetLocalPosition({static_cast<float>(definition.direction) * SideX, 0, 0});
            auto& top = engine::CreateObject("Top", &root.transform());
            top.transform().SetLocalPosition({0, definition.interval, 0});
        });
    }
}
