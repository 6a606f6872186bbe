/*
 * Builds the stage's objects in layers: small helpers create a child, draw a generated sprite on
 * it and add colliders, and the Make functions combine them into one game object with its
 * component. Two tables pair a template path with a builder, for single objects and for whole
 * parts. RegisterStagePartTemplates wraps each row in a closure and hands it to engine::Templates,
 * which supplies the root that the builder fills. Random slots find the single objects through the
 * same registry, so those have to be registered before the parts. A sorted copy of the part data
 * is kept apart from the builders for callers that just need the list.
 */
#include "game/scene/StagePartTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Balloon.h"
#include "game/world/Block.h"
#include "game/world/CharacterPart.h"
#include "game/world/Coin.h"
#include "game/world/CoinPart.h"
#include "game/world/GoalObject.h"
#include "game/world/Juzi.h"
#include "game/world/MimicryCharacterPoint.h"
#include "game/world/MovableObject.h"
#include "game/world/Needle.h"
#include "game/world/ObstacleCloud.h"
#include "game/world/Propeller.h"
#include "game/world/RandomObstacle.h"
#include "game/world/RotateObject.h"
#include "game/world/SpeedUp.h"
#include "game/world/Spring.h"
#include "game/world/Star.h"
#include "game/world/TagName.h"
#include "game/world/UFO.h"
#include "game/world/UfoAura.h"
#include "game/world/Windmill.h"

using engine::Color;
using engine::SceneObject;
using engine::ShapeDescription;
using engine::ShapeKind;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Multiplied by the numeric value of a part's direction at registration, and listed as -4.5, 0 and
// 4.5 in xPosArray for parts that may take any direction.
constexpr float SideX = 4.5f;  // how far a sided part sits from the column's centre
// Draw uses this both to turn world size into pixels and to create the sprite, so the two cancel
// out and the drawn size stays in world units. Corner radii are given in pixels: 8 is a quarter of
// a unit.
constexpr float PixelsPerUnit = 32;

// Bright, clean colours that read on the pastel sky.
namespace Palette {
const Color Coin{1.0f, 0.82f, 0.16f};
const Color CoinRim{0.93f, 0.6f, 0.05f};
const Color Needle{0.9f, 0.22f, 0.27f};
const Color Block{0.3f, 0.72f, 0.95f};
const Color Wall{0.42f, 0.47f, 0.6f};
const Color Windmill{1.0f, 0.6f, 0.0f};
const Color Juzi{0.6f, 0.25f, 0.85f};
const Color Spring{0.02f, 0.8f, 0.6f};
const Color SpringBase{0.1f, 0.45f, 0.4f};
const Color Cloud{1.0f, 1.0f, 1.0f, 0.95f};
const Color Propeller{0.23f, 0.53f, 1.0f};
const Color Arrow{0.55f, 0.8f, 1.0f};
const Color Star{1.0f, 0.86f, 0.0f};
const Color Parachute{1.0f, 0.42f, 0.42f};
const Color Cord{0.95f, 0.95f, 0.98f};
const Color Ufo{0.6f, 0.65f, 0.75f};
const Color UfoDome{0.55f, 0.95f, 0.9f, 0.85f};
const Color Goal{1.0f, 0.0f, 0.43f};
const Color Flag{1.0f, 0.75f, 0.04f};
const Color Scaffold{0.55f, 0.4f, 0.3f};
// MakeBalloon wraps its index over this array's size, so colours can be added without touching the
// callers.
const std::array<Color, 3> Balloons{Color{1.0f, 0.35f, 0.48f}, Color{1.0f, 0.62f, 0.2f},
                                    Color{0.45f, 0.85f, 0.3f}};
}  // namespace Palette

// The position is in the parent's space, so a child follows when its parent is moved, turned or
// placed by the generator. Passing {} puts it on the parent's origin.
SceneObject& Child(Transform& parent, const char* name, Vector3 local, const char* tag = TagName::Untagged) {
    auto& object = engine::CreateObject(name, &parent);
    object.SetTag(tag);
    object.transform().SetLocalPosition(local);
    return object;
}

// Replaces the whole local rotation rather than adding to it. Positive degrees turn
// counter-clockwise, and the object's children and colliders turn with it.
void Turn(SceneObject& object, float degrees) { object.transform().SetLocalEulerAngles({0, 0, degrees}); }

// A generated sprite of the given world size; the shape's fill is the colour, the renderer stays white
// so fades can set its alpha.
engine::SpriteRenderer& Draw(SceneObject& object, ShapeDescription shape, float width, float height,
                             int order = 0) {
    // Rounds to whole pixels but keeps at least one, since a size under half a pixel would round
    // to an empty sprite. A cord 0.06 wide gives 1.92, so 2 pixels.
    shape.width = std::max(1, static_cast<int>(std::lround(width * PixelsPerUnit)));
    shape.height = std::max(1, static_cast<int>(std::lround(height * PixelsPerUnit)));
    // Adds a renderer on each call, which is why every further layer of a picture is drawn on a
    // child of its own.
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Sprite::FromShape(shape, PixelsPerUnit);
    // Higher orders lie in front. Coins and stars use 4, so they stay visible over the obstacles,
    // which use 0 to 3.
    renderer.sortingOrder = order;
    return renderer;
}

// Sets just the fields common to all kinds. Points, sides, inner ratio, corner radius and edge
// colour keep their defaults until the caller fills them in before Draw. Without the last two
// arguments there is no outline.
ShapeDescription Shape(ShapeKind kind, Color fill, Color outline = Color::clear(), float outlineWidth = 0) {
    ShapeDescription shape;
    shape.kind = kind;
    shape.fill = fill;
    shape.outline = outline;
    shape.outlineWidth = outlineWidth;
    return shape;
}

// The radius is in pixels and does not grow with the sprite, so thin bars pass a small one: the
// spring's coils are 0.12 units, or 4 pixels, high and use 3.
ShapeDescription Rounded(Color fill, float cornerPixels = 8) {
    auto shape = Shape(ShapeKind::RoundedRectangle, fill);
    shape.cornerRadius = cornerPixels;
    return shape;
}

template <typename T>
T& Box(SceneObject& object, Vector2 size, bool trigger, Vector2 offset = {}) {
    // Adds another collider on each call, so one object can carry several boxes, as the crosses
    // and the goal do. The reference is returned for callers that must keep hold of a particular
    // box.
    auto& box = object.AddComponent<T>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    box.SetOffset(offset);
    return box;
}

// The radius is in the object's local units, while Draw takes full widths: a coin drawn 1.2 wide
// needs a radius of 0.6.
void Circle(SceneObject& object, float radius, bool trigger) {
    auto& circle = object.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetIsTrigger(trigger);
}

// ---- single objects ----

// A spike pointing along its up axis; solid, so the hero's body reports the hit.
void MakeNeedle(Transform& parent, Vector3 at, float degrees = 0) {
    auto& needle = Child(parent, "Needle", at, TagName::Needle);
    Turn(needle, degrees);
    auto shape = Shape(ShapeKind::Polygon, Palette::Needle);
    // Polygon points run from -1 to 1 on both axes and are stretched to the size given to Draw.
    shape.points = {{-1, -1}, {1, -1}, {0, 1}};
    Draw(needle, shape, 1.2f, 1.4f, 2);
    // These points are in world units, unlike the shape's. The outline lies a little inside the
    // sprite, which spans 0.6 to each side and 0.7 up and down, so a hit needs slightly more than
    // touching the drawn edge.
    needle.AddComponent<engine::PolygonCollider2D>().SetPoints({{-0.5f, -0.7f}, {0.5f, -0.7f}, {0, 0.6f}});
    needle.AddComponent<Needle>();
}

// Spikes from fromX to toX (local), one every 1.2 units.
void MakeNeedleRow(Transform& parent, float fromX, float toX, float y, float degrees = 0) {
    // The small tolerance keeps the last spike when repeated adding of 1.2 ends just above toX.
    // From -11.5 to -5.5 gives six spikes. A length that is no multiple of 1.2 ends short of toX,
    // and toX below fromX gives none. The step equals a spike's width, so neighbours touch.
    for (float x = fromX; x <= toX + 1e-3f; x += 1.2f) MakeNeedle(parent, {x, y, 0}, degrees);
}

// The sprite and the solid box share one size, so what is seen is what is hit. The position is the
// block's centre.
void MakeBlock(Transform& parent, Vector3 at, Vector2 size) {
    auto& block = Child(parent, "Block", at, TagName::Block);
    Draw(block, Rounded(Palette::Block, 10), size.x, size.y, 1);
    Box<engine::BoxCollider2D>(block, size, false);
    block.AddComponent<Block>();
}

// Built like a block but with its own tag and without the Block component, so it has no behaviour
// beyond its collider and tag.
void MakeWall(Transform& parent, Vector3 at, Vector2 size) {
    auto& wall = Child(parent, "Wall", at, TagName::Wall);
    Draw(wall, Rounded(Palette::Wall, 6), size.x, size.y, 1);
    Box<engine::BoxCollider2D>(wall, size, false);
}

// A cross of two arms; both arms are triggers of the root, so it spins as one.
SceneObject& MakeCross(Transform& parent, const char* name, const char* tag, Vector3 at, float arm,
                       float width, Color color) {
    // The children hold only sprites; tag and colliders sit on this root. The caller adds its own
    // component to the returned object, which is what tells a windmill from a Juzi.
    auto& cross = Child(parent, name, at, tag);
    auto& horizontal = Child(cross.transform(), "ArmH", {});
    Draw(horizontal, Rounded(color, 6), arm, width, 2);
    auto& vertical = Child(cross.transform(), "ArmV", {});
    Draw(vertical, Rounded(color, 6), width, arm, 2);
    auto& hub = Child(cross.transform(), "Hub", {});
    Draw(hub, Shape(ShapeKind::Circle, Color::white()), width * 0.8f, width * 0.8f, 3);
    // Two overlapping boxes cover the plus shape exactly and leave the corners between the arms
    // open. One box around the whole would also report touches there.
    Box<engine::BoxCollider2D>(cross, {arm, width}, true);
    Box<engine::BoxCollider2D>(cross, {width, arm}, true);
    return cross;
}

// The arm is the full tip-to-tip length, so the default of 6 reaches 3 units from the centre.
// Placement has to leave that radius free, since the cross turns.
void MakeWindmill(Transform& parent, Vector3 at, float arm = 6) {
    MakeCross(parent, "Windmill", TagName::Windmill, at, arm, 0.9f, Palette::Windmill)
        .AddComponent<Windmill>();
}

void MakeJuzi(Transform& parent, Vector3 at, float degrees = 0) {
    // Turning the root by 45 degrees changes the plus into an X, with the trigger boxes following.
    // Each tip is 1.8 units from the centre.
    auto& juzi = MakeCross(parent, "Juzi", TagName::Juzi, at, 3.6f, 0.8f, Palette::Juzi);
    Turn(juzi, degrees);
    juzi.AddComponent<Juzi>();
}

void MakeBalloon(Transform& parent, Vector3 at, int colorIndex) {
    auto& balloon = Child(parent, "Balloon", at, TagName::Balloon);
    // Wraps the index, so 3 gives the first colour again. The cast comes first, which makes a
    // negative index a large unsigned number that still lands inside the array.
    const Color color = Palette::Balloons[static_cast<std::size_t>(colorIndex) % Palette::Balloons.size()];
    // The sprite is an oval 3.0 high while the collider is a circle 2.6 across, so the top and
    // bottom 0.2 units are picture only.
    Draw(balloon, Shape(ShapeKind::Circle, color, Color::white(), 3), 2.6f, 3.0f, 2);
    // The string spans y -1.4 to -2.6 and so overlaps the balloon's lower edge at -1.5 by 0.1,
    // hidden behind it by the lower sorting order. It has no collider.
    auto& string = Child(balloon.transform(), "String", {0, -2.0f, 0});
    Draw(string, Shape(ShapeKind::Rectangle, Color{0.4f, 0.4f, 0.45f}), 0.08f, 1.2f, 1);
    Circle(balloon, 1.3f, false);
    balloon.AddComponent<Balloon>();
}

void MakeCloud(Transform& parent, Vector3 at, float width = 5) {
    auto& cloud = Child(parent, "Cloud", at);
    Draw(cloud, Rounded(Palette::Cloud, 28), width, 2.2f, 3);
    // The offsets are fractions of the width, so the puffs keep their places on a narrower cloud:
    // -1.25 and 0.75 at width 5, -1 and 0.6 at width 4.
    for (float dx : {-0.25f, 0.15f}) {
        auto& puff = Child(cloud.transform(), "Puff", {dx * width, 0.8f, 0});
        Draw(puff, Shape(ShapeKind::Circle, Palette::Cloud), 2.2f, 2.2f, 3);
    }
    // Covers the flat body only. The puffs rise to y 1.9, above the box's top at 1.1, and touching
    // them there does nothing.
    Box<engine::BoxCollider2D>(cloud, {width, 2.2f}, true);
    cloud.AddComponent<ObstacleCloud>();
}

// Shoots the hero along its up axis; tilt leans that axis (counter-clockwise degrees).
void MakePropeller(Transform& parent, Vector3 at, float tilt = 0) {
    auto& propeller = Child(parent, "Propeller", at);
    Turn(propeller, tilt);
    auto ring = Shape(ShapeKind::Circle, Palette::Propeller, Color::white(), 4);
    Draw(propeller, ring, 2.6f, 2.6f, 2);
    // The blades get their own child so that RotateObject turns only them. On the root it would
    // also swing the up axis, and with it the shooting direction and the arrow.
    auto& blades = Child(propeller.transform(), "Blades", {});
    auto blade = Shape(ShapeKind::Star, Color::white());
    blade.sides = 3;
    blade.innerRatio = 0.25f;
    Draw(blades, blade, 2.0f, 2.0f, 3);
    auto& spin = blades.AddComponent<RotateObject>();
    spin.speed = 720;
    // Placed in the tilted space of the root, so it shows the true direction: at a tilt of -15 it
    // appears about 1.3 to the right and 4.8 up.
    auto& arrow = Child(propeller.transform(), "Arrow", {0, 5, 0});
    auto chevron = Shape(ShapeKind::Polygon, Palette::Arrow);
    chevron.points = {{-1, -0.4f}, {0, 0.6f}, {1, -0.4f}, {1, -1}, {0, 0}, {-1, -1}};
    auto& arrowSprite = Draw(arrow, chevron, 1.6f, 1.2f, 1);
    Circle(propeller, 1.3f, true);
    // The component gets a pointer to the arrow's renderer, which is why Draw's result is kept
    // above.
    propeller.AddComponent<Propeller>().arrowSprite = &arrowSprite;
}

void MakeCoin(Transform& parent, Vector3 at) {
    // Coins carry the same tag as stars, so code that needs to tell them apart has to look at the
    // component and not at the tag.
    auto& coin = Child(parent, "Coin", at, TagName::Star);
    Draw(coin, Shape(ShapeKind::Circle, Palette::Coin, Palette::CoinRim, 4), 1.2f, 1.2f, 4);
    Circle(coin, 0.6f, true);
    coin.AddComponent<Coin>();
}

void MakeCoinLine(Transform& parent, Vector3 from, Vector3 step, int count) {
    // Each place is worked out from the start, so rounding does not add up along the line. From y
    // 2 with a step of 1.6, four coins sit at 2, 3.6, 5.2 and 6.8. A count of zero makes none.
    for (int i = 0; i < count; ++i) MakeCoin(parent, from + step * static_cast<float>(i));
}

void MakeStar(Transform& parent, Vector3 at) {
    auto& star = Child(parent, "Star", at, TagName::Star);
    auto shape = Shape(ShapeKind::Star, Palette::Star, Color::white(), 4);
    shape.sides = 5;
    shape.innerRatio = 0.45f;
    Draw(star, shape, 2.4f, 2.4f, 4);
    // The particles live on a child, apart from the star's own renderer, and the Star component
    // reaches them through its pointer.
    auto& sparkle = Child(star.transform(), "Sparkle", {});
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    particles.main.startLifetime = {0.5f, 0.9f};
    particles.main.startSpeed = {0.5f, 1.2f};
    particles.main.startSize = {0.15f, 0.3f};
    particles.main.startColor = Color{1.0f, 0.95f, 0.6f};
    particles.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    particles.shape.radius = 1.0f;
    // Eight a second, each living 0.5 to 0.9 seconds, keeps about four to seven sparkles alive at
    // once.
    particles.emission.rateOverTime = 8;
    Circle(star, 1.1f, true);
    star.AddComponent<Star>().particle = &particles;
}

// A spring pad whose up axis points along tilt (counter-clockwise degrees from straight up).
void MakeSpring(Transform& parent, Vector3 at, SpringType type, float tilt = 0, float power = 80) {
    auto& spring = Child(parent, "Spring", at);
    Turn(spring, tilt);
    // From bottom to top: the base ends at y -0.1, the coils sit at -0.05 and 0.15, and the pad
    // begins at 0.25. Changing one height means moving the others.
    auto& base = Child(spring.transform(), "Base", {0, -0.35f, 0});
    Draw(base, Rounded(Palette::SpringBase, 4), 2.0f, 0.5f, 1);
    for (float y : {-0.05f, 0.15f}) {
        auto& coil = Child(spring.transform(), "Coil", {0, y, 0});
        Draw(coil, Rounded(Palette::SpringBase, 3), 1.4f, 0.12f, 1);
    }
    auto& pad = Child(spring.transform(), "Pad", {0, 0.45f, 0});
    Draw(pad, Rounded(Palette::Spring, 6), 2.6f, 0.4f, 2);
    // One trigger spans base, coils and pad, and tilts with the root. Being a trigger, it does not
    // stop the hero by itself.
    Box<engine::BoxCollider2D>(spring, {2.6f, 1.2f}, true);
    auto& component = spring.AddComponent<Spring>();
    component.type = type;
    component.power = power;
    // The type is stored in Spring and also decides on this extra component, so changing the type
    // later on a built spring would leave the two out of step.
    if (type == SpringType::SpeedUp) spring.AddComponent<SpeedUp>();
}

// A waiting character on a ledge; the hero picks it up by touching its trigger.
void MakeCharacter(Transform& parent, Vector3 at) {
    // The part counts its catches; its points are found when the whole part is built.
    if (!parent.gameObject().GetComponent<CharacterPart>()) parent.gameObject().AddComponent<CharacterPart>();
    auto& object = Child(parent, "MimicryCharacterPoint", at);
    auto& trigger = object.AddComponent<engine::CircleCollider2D>();
    // Taken from the component's own constant, so the collider and the code that relies on this
    // radius cannot drift apart.
    trigger.SetRadius(MimicryCharacterPoint::TriggerRadius);
    trigger.SetIsTrigger(true);

    // A striped dome on two cords; the character (a follower from the pool) hangs under it.
    auto& canopy = Child(object.transform(), "Parashoot", {0, 2.3f, 0});
    auto dome = Shape(ShapeKind::Polygon, Palette::Parachute);
    // Thirteen points trace a half circle from right to left: step 0 gives (1, -1), step 6 the top
    // at (0, 1), step 12 (-1, -1). The height is doubled and shifted so that the half circle fills
    // the full -1 to 1 range before Draw flattens it to 3.2 by 1.5.
    for (int step = 0; step <= 12; ++step) {
        const float angle = 3.14159265f * static_cast<float>(step) / 12;
        dome.points.push_back({std::cos(angle), -1 + 2 * std::sin(angle)});
    }
    Draw(canopy, dome, 3.2f, 1.5f, 2);
    auto& stripe = Child(canopy.transform(), "Stripe", {0, 0.1f, 0});
    Draw(stripe, Rounded(Color{1, 1, 1, 0.9f}, 4), 0.5f, 1.2f, 3);
    for (float side : {-1.0f, 1.0f}) {
        auto& cord = Child(canopy.transform(), "Cord", {side * 0.95f, -1.25f, 0});
        Turn(cord, side * 28);
        Draw(cord, Shape(ShapeKind::Rectangle, Palette::Cord), 0.06f, 1.6f, 1);
    }
    // An empty object whose transform marks where the character is to hang, here at the centre of
    // the trigger.
    auto& hang = Child(object.transform(), "CharacterPos", {0, 0, 0});

    // Added once the trigger, canopy and hanging point exist, since it takes their addresses.
    auto& point = object.AddComponent<MimicryCharacterPoint>();
    point.col = &trigger;
    point.parashoot = &canopy;
    point.characterPos = &hang.transform();
}

// A saucer gliding between two points of its part, with a turning, swelling glow.
void MakeUfo(Transform& parent, Vector3 from, Vector3 to) {
    // The end points are children of the part and not of the saucer. Under the saucer they would
    // move along with it and it would have no fixed path, while under the part they still follow
    // wherever the part is placed.
    auto& start = Child(parent, "UfoStart", from);
    auto& end = Child(parent, "UfoEnd", to);
    // A block to the giant: solid like one, and knocked away like one, or it would hold the giant
    // under it for good.
    auto& ufo = Child(parent, "UFO", from, TagName::Block);
    auto& aura = Child(ufo.transform(), "Aura", {});
    auto glow = Shape(ShapeKind::RadialGradient, Color{0.7f, 1.0f, 0.95f, 0.6f});
    // The same colour with no alpha, so the glow fades out without shifting in hue.
    glow.edgeColor = Color{0.7f, 1.0f, 0.95f, 0};
    Draw(aura, glow, 5.0f, 5.0f, 0);
    aura.AddComponent<UfoAura>();
    // Centred on the hull's top edge and sorted behind it, so only the upper half shows as a dome.
    auto& dome = Child(ufo.transform(), "Dome", {0, 0.5f, 0});
    Draw(dome, Shape(ShapeKind::Circle, Palette::UfoDome), 1.6f, 1.6f, 1);
    Draw(ufo, Rounded(Palette::Ufo, 14), 3.6f, 1.0f, 2);
    // Just the hull is solid; the dome and the glow are picture only.
    Box<engine::BoxCollider2D>(ufo, {3.6f, 1.0f}, false);
    ufo.AddComponent<UFO>();
    auto& mover = ufo.AddComponent<MovableObject>();
    mover.speed = 4;
    // The easing slows the saucer at both ends, and Yoyo sends it back along the same path instead
    // of jumping to the start.
    mover.ease = engine::Ease::InOutSine;
    mover.loopType = engine::LoopType::Yoyo;
    mover.startPoint = &start.transform();
    mover.endPoint = &end.transform();
}

// A slot holding one of the single objects, drawn again at every attempt.
void MakeRandomSlot(Transform& parent, Vector3 at, std::initializer_list<const char*> objectPaths) {
    auto& slot = Child(parent, "RandomObstacle", at);
    auto& random = slot.AddComponent<RandomObstacle>();
    for (const char* path : objectPaths) {
        // A path that is not registered is left out, so the slot then has fewer objects to choose
        // from. The list holds pointers to the registered templates, not copies.
        if (const auto* original = engine::Templates::Find(path)) random.obstacles.push_back(original);
    }
}

// ---- single objects as templates, for random slots ----

struct ObjectTemplate {
    const char* path;
    // A plain function pointer, so the builders in the table must be lambdas without captures.
    void (*build)(Transform& root);
};

// All are built at the root's own origin, leaving the place to the slot. The windmill and the
// cloud are one unit smaller than their defaults.
const ObjectTemplate Objects[] = {
    {"StageObjects/Windmill", [](Transform& root) { MakeWindmill(root, {}, 5); }},
    {"StageObjects/Juzi", [](Transform& root) { MakeJuzi(root, {}, 45); }},
    {"StageObjects/Balloon", [](Transform& root) { MakeBalloon(root, {}, 1); }},
    {"StageObjects/Cloud", [](Transform& root) { MakeCloud(root, {}, 4); }},
};

// ---- the parts ----

struct PartDefinition {
    // The data that StagePartTemplateList publishes; the builder beside it stays private to the
    // registration.
    StagePartTemplate part;
    void (*build)(Transform& root);
};

using D = GenerateDirection;

// Local coordinates: the part's root sits at x 0 (Center), -4.5 (Left) or 4.5 (Right) of the column, or
// at the generator's x when the part has x positions; y runs from 0 up to the part's interval.
const PartDefinition Parts[] = {
    // Balloons: bounce off them; gaps between them are wider than the hero.
    {{"Stage/Balloon/BalloonCenter", D::Center, false, 10},
     [](Transform& r) {
         // Balloon centres here are about 6.7 units apart, which less two radii of 1.3 leaves
         // openings of 4.1 for a hero 1 unit wide.
         MakeBalloon(r, {-6, 3, 0}, 0);
         MakeBalloon(r, {0, 6, 0}, 1);
         MakeBalloon(r, {6, 3, 0}, 2);
     }},
    {{"Stage/Balloon/BalloonLeft", D::Left, false, 10},
     [](Transform& r) {
         // In a Left part the middle of the column is at local x 4.5: this balloon stands at -8.5
         // in the column and the coins at 1.5. Right parts mirror the x values.
         MakeBalloon(r, {-4, 3, 0}, 2);
         MakeBalloon(r, {1, 7, 0}, 0);
         MakeCoinLine(r, {6, 2, 0}, {0, 1.6f, 0}, 4);
     }},
    {{"Stage/Balloon/BalloonPair", D::Center, true, 9},
     [](Transform& r) {
         // Parts that may take any direction stay narrow, because the generator can shift them by
         // 4.5 to either side. The outer edge here is 4.3, so at most 8.8 from the centre.
         MakeBalloon(r, {-3, 4, 0}, 1);
         MakeBalloon(r, {3, 4, 0}, 0);
         MakeCoin(r, {0, 7, 0});
     }},
    {{"Stage/Balloon/BalloonRight", D::Right, false, 10},
     [](Transform& r) {
         MakeBalloon(r, {4, 3, 0}, 2);
         MakeBalloon(r, {-1, 7, 0}, 1);
         MakeCoinLine(r, {-6, 2, 0}, {0, 1.6f, 0}, 4);
     }},

    // Blocks and walls: solid; the giant knocks blocks away.
    {{"Stage/Block/BlockCenter", D::Center, false, 10},
     [](Transform& r) {
         MakeBlock(r, {-7, 4, 0}, {4, 2});
         MakeBlock(r, {7, 4, 0}, {4, 2});
         MakeSpring(r, {0, 2, 0}, SpringType::SpeedUp);
         MakeCoinLine(r, {0, 5, 0}, {0, 1.5f, 0}, 3);
     }},
    {{"Stage/Block/BlockLeft", D::Left, false, 12},
     [](Transform& r) {
         // The wall is 10 high around y 6, so it runs from 1 to 11 and stays inside the part's 12.
         // In the column it stands at x -11.5, along the left edge.
         MakeWall(r, {-7, 6, 0}, {1.2f, 10});
         MakeBlock(r, {-3, 5, 0}, {3, 3});
         MakeCoinLine(r, {3, 3, 0}, {0, 1.6f, 0}, 4);
     }},
    {{"Stage/Block/BlockMover", D::Center, true, 10},
     [](Transform& r) {
         MakeUfo(r, {-5, 5, 0}, {5, 5, 0});
         MakeCoinLine(r, {-2, 8.5f, 0}, {1, 0, 0}, 5);
     }},
    {{"Stage/Block/BlockRight", D::Right, false, 12},
     [](Transform& r) {
         MakeWall(r, {7, 6, 0}, {1.2f, 10});
         MakeBlock(r, {3, 5, 0}, {3, 3});
         MakeCoinLine(r, {-3, 3, 0}, {0, 1.6f, 0}, 4);
     }},

    // Characters waiting to be picked up.
    {{"Stage/Character/CharacterCenter", D::Center, false, 10},
     [](Transform& r) {
         // Both calls share the single CharacterPart that the first one adds to the part's root.
         MakeCharacter(r, {-5, 4, 0});
         MakeCharacter(r, {5, 6, 0});
     }},
    {{"Stage/Character/CharacterOne", D::Center, true, 8},
     [](Transform& r) {
         MakeCharacter(r, {0, 4, 0});
         // A line of two coins with a wide step is used as a pair, here at x -3 and 3 on either
         // side of the character.
         MakeCoinLine(r, {-3, 6, 0}, {6, 0, 0}, 2);
     }},
    {{"Stage/Character/CharacterSide", D::Left, false, 10},
     [](Transform& r) {
         MakeCharacter(r, {-3, 5, 0});
         MakeCoinLine(r, {3, 3, 0}, {0, 1.5f, 0}, 3);
     }},

    // Crosses that redirect the hero once.
    {{"Stage/Juzi/JuziCenter", D::Center, false, 10},
     [](Transform& r) {
         MakeJuzi(r, {-5, 4, 0});
         MakeJuzi(r, {5, 6, 0}, 45);
         MakeCoin(r, {0, 8, 0});
     }},
    {{"Stage/Juzi/JuziOne", D::Center, true, 9},
     [](Transform& r) {
         MakeJuzi(r, {0, 4.5f, 0}, 45);
         MakeCoinLine(r, {-4, 4.5f, 0}, {8, 0, 0}, 2);
     }},
    {{"Stage/Juzi/JuziRandom", D::Center, true, 9},
     [](Transform& r) {
         // The paths have to match entries of Objects letter for letter, or the slot drops them.
         MakeRandomSlot(r, {0, 4.5f, 0},
                        {"StageObjects/Juzi", "StageObjects/Windmill", "StageObjects/Balloon"});
     }},

    // Meteo: windmills, clouds and saucers of the high sky.
    {{"Stage/Meteo/MeteoCloudLeft", D::Left, false, 11},
     [](Transform& r) {
         MakeCloud(r, {-3, 3, 0});
         MakeCloud(r, {2, 7.5f, 0});
         MakeCoinLine(r, {-3, 5, 0}, {1.2f, 0, 0}, 3);
     }},
    {{"Stage/Meteo/MeteoCloudRight", D::Right, false, 11},
     [](Transform& r) {
         MakeCloud(r, {3, 3, 0});
         MakeCloud(r, {-2, 7.5f, 0});
         MakeCoinLine(r, {1, 5, 0}, {1.2f, 0, 0}, 3);
     }},
    {{"Stage/Meteo/MeteoUfo", D::Center, false, 12},
     [](Transform& r) {
         // The saucers start at opposite edges, 4 units apart in height, so their paths never
         // meet.
         MakeUfo(r, {-7, 4, 0}, {-1, 4, 0});
         MakeUfo(r, {7, 8, 0}, {1, 8, 0});
     }},
    {{"Stage/Meteo/MeteoWindmill", D::Center, true, 12},
     [](Transform& r) {
         // The arms sweep from y 3 to 9 and 3 units to each side, so the coins at x -5 are out of
         // their reach.
         MakeWindmill(r, {0, 6, 0});
         MakeCoinLine(r, {-5, 3, 0}, {0, 1.5f, 0}, 3);
     }},

    // Needles always leave a gap wider than the hero.
    {{"Stage/Needle/NeedleCenter", D::Center, false, 10},
     [](Transform& r) {
         // Six spikes on each side; the innermost reach x -4.9 and 4.9, leaving 9.8 units open in
         // the middle.
         MakeNeedleRow(r, -11.5f, -5.5f, 4);
         MakeNeedleRow(r, 5.5f, 11.5f, 4);
         MakeCoinLine(r, {0, 2, 0}, {0, 1.6f, 0}, 4);
     }},
    {{"Stage/Needle/NeedleGap", D::Center, true, 10},
     [](Transform& r) {
         // Four spikes on each side leave 5.2 units open, with the coin in the middle of the gap
         // to show the way.
         MakeNeedleRow(r, -6.8f, -3.2f, 5);
         MakeNeedleRow(r, 3.2f, 6.8f, 5);
         MakeCoin(r, {0, 5, 0});
     }},
    {{"Stage/Needle/NeedleLeft", D::Left, false, 10},
     [](Transform& r) {
         MakeNeedleRow(r, -7.3f, -0.1f, 4);
         // Turned by -90 the tip points to the right, from the column's edge inwards. The mirrored
         // part uses 90 for the other edge.
         MakeNeedle(r, {-7.4f, 7, 0}, -90);
         MakeCoinLine(r, {4, 2, 0}, {0, 1.6f, 0}, 4);
     }},
    {{"Stage/Needle/NeedleRight", D::Right, false, 10},
     [](Transform& r) {
         MakeNeedleRow(r, 0.1f, 7.3f, 4);
         MakeNeedle(r, {7.4f, 7, 0}, 90);
         MakeCoinLine(r, {-4, 2, 0}, {0, 1.6f, 0}, 4);
     }},

    // Propellers shoot the hero up, the side ones back towards the middle.
    {{"Stage/Propeller/PropellerCenter", D::Center, true, 14},
     [](Transform& r) {
         MakePropeller(r, {0, 3, 0});
         MakeCoinLine(r, {0, 7, 0}, {0, 1.5f, 0}, 4);
     }},
    {{"Stage/Propeller/PropellerLeft", D::Left, false, 14},
     [](Transform& r) {
         // A negative tilt leans right, towards the middle. The coins follow the same slope: 0.4
         // across for 1.5 up is about 15 degrees.
         MakePropeller(r, {-2, 3, 0}, -15);
         MakeCoinLine(r, {-0.5f, 7, 0}, {0.4f, 1.5f, 0}, 4);
     }},
    {{"Stage/Propeller/PropellerRight", D::Right, false, 14},
     [](Transform& r) {
         MakePropeller(r, {2, 3, 0}, 15);
         MakeCoinLine(r, {0.5f, 7, 0}, {-0.4f, 1.5f, 0}, 4);
     }},

    // Star parts: the star that makes the hero giant, among coins.
    {{"Stage/Star/StarCenter", D::Center, false, 10},
     [](Transform& r) {
         MakeStar(r, {0, 5, 0});
         MakeCoinLine(r, {-6, 3, 0}, {0, 1.5f, 0}, 3);
         MakeCoinLine(r, {6, 3, 0}, {0, 1.5f, 0}, 3);
     }},
    {{"Stage/Star/StarRing", D::Center, true, 10},
     [](Transform& r) {
         MakeStar(r, {0, 5, 0});
         // Eight coins 45 degrees apart on a circle of 3.2 around the star. The third, for
         // example, sits straight above it at y 8.2.
         for (int i = 0; i < 8; ++i) {
             const float angle = static_cast<float>(i) * 0.785398f;
             MakeCoin(r, {3.2f * std::cos(angle), 5 + 3.2f * std::sin(angle), 0});
         }
     }},

    // Bonus parts: coins to collect, with speed-up springs between them.
    {{"Stage/Bonus/BonusCoins", D::Center, true, 12},
     [](Transform& r) {
         // Bonus parts carry this component on their root; coins in the other parts do without it.
         r.gameObject().AddComponent<CoinPart>();
         for (int row = 0; row < 4; ++row)
             MakeCoinLine(r, {-4.5f, 2 + 2.5f * static_cast<float>(row), 0}, {1.5f, 0, 0}, 7);
     }},
    {{"Stage/Bonus/BonusSpringLeft", D::Left, false, 12},
     [](Transform& r) {
         r.gameObject().AddComponent<CoinPart>();
         // Leans right towards the coins, which climb from (-2, 4) to (2.8, 10.4), and pushes with
         // 60 instead of the default 80.
         MakeSpring(r, {-4, 2, 0}, SpringType::SpeedUp, -20, 60);
         MakeCoinLine(r, {-2, 4, 0}, {1.2f, 1.6f, 0}, 5);
     }},
    {{"Stage/Bonus/BonusSpringRight", D::Right, false, 12},
     [](Transform& r) {
         r.gameObject().AddComponent<CoinPart>();
         MakeSpring(r, {4, 2, 0}, SpringType::SpeedUp, 20, 60);
         MakeCoinLine(r, {2, 4, 0}, {-1.2f, 1.6f, 0}, 5);
     }},
};

void BuildGoal(SceneObject& root) {
    root.SetTag(TagName::Finish);
    constexpr float width = 34;  // wider than the view: the hero cannot pass beside it
    Draw(root, Rounded(Palette::Goal, 12), width, 1.2f, 2);
    auto& stripe = Child(root.transform(), "Stripe", {0, 0.1f, 0});
    Draw(stripe, Rounded(Color{1, 1, 1, 0.7f}, 4), width - 1, 0.3f, 3);
    auto& pole = Child(root.transform(), "Pole", {0, 2.6f, 0});
    Draw(pole, Shape(ShapeKind::Rectangle, Color::white()), 0.25f, 4.4f, 2);
    // The flag spans x 0.1 to 2.1 and y 3.2 to 4.8, so its straight edge meets the pole and its
    // top is level with the pole's end.
    auto& flag = Child(root.transform(), "Flag", {1.1f, 4.0f, 0});
    auto pennant = Shape(ShapeKind::Polygon, Palette::Flag);
    pennant.points = {{-1, 1}, {1, 0}, {-1, -1}};
    Draw(flag, pennant, 2.0f, 1.6f, 3);
    // Taller than the solid box by 0.4 above and below, so the hero is noticed before reaching the
    // bar itself. GoalObject receives both boxes by pointer, and mixing them up would swap sensing
    // and blocking.
    auto& trigger = Box<engine::BoxCollider2D>(root, {width, 2.0f}, true);
    auto& col = Box<engine::BoxCollider2D>(root, {width, 1.2f}, false);
    col.SetEnabled(false);  // solid only once the hero has passed
    auto& goal = root.AddComponent<GoalObject>();
    goal.trigger = &trigger;
    goal.col = &col;
}

void BuildStartScaffold(SceneObject& root) {
    root.SetTag(TagName::Floor);
    // Its top at y 1.5: the hero (radius 0.5) stands on it at its start height of 2.
    Draw(root, Rounded(Palette::Scaffold, 8), 8, 1, 1);
    root.transform().SetLocalPosition({0, 1, 0});
    Box<engine::BoxCollider2D>(root, {8, 1}, false);
    // The legs reach from local y -5.5 to -0.5, where they meet the underside of the platform.
    // They have no colliders.
    for (float x : {-3.0f, 3.0f}) {
        auto& leg = Child(root.transform(), "Leg", {x, -3, 0});
        Draw(leg, Shape(ShapeKind::Rectangle, Palette::Scaffold), 0.5f, 5, 0);
    }
}

// Built once at start-up from Parts, which must stay defined above it so that it is initialised
// first. The paths are compared as text, since comparing the raw pointers would order them by
// address. Parts itself keeps its own order.
const auto PartList = [] {
    std::vector<StagePartTemplate> list;
    for (const auto& definition : Parts) list.push_back(definition.part);
    std::sort(list.begin(), list.end(), [](const StagePartTemplate& a, const StagePartTemplate& b) {
        return std::string_view(a.path) < std::string_view(b.path);
    });
    return list;
}();

}  // namespace

// A view of the static list, so nothing is copied and it stays valid while the program runs.
std::span<const StagePartTemplate> StagePartTemplateList() { return PartList; }

void RegisterStagePartTemplates() {
    // The single objects first: random slots look them up while their part is built.
    for (const auto& object : Objects) {
        // Copies the function pointer into the closure, which therefore does not depend on the
        // loop variable.
        engine::Templates::Register(object.path,
                                    [build = object.build](SceneObject& root) { build(root.transform()); });
    }
    for (const auto& definition : Parts) {
        // The definition is captured by value for the same reason: the closure may run long after
        // this loop.
        engine::Templates::Register(definition.part.path, [definition](SceneObject& root) {
            const auto& part = definition.part;
            auto& stagePart = root.AddComponent<StagePart>();
            stagePart.interval = part.interval;
            stagePart.defaultGenerateDirection = part.direction;
            // Parts without this keep the array's default and use their fixed direction. All parts
            // that set it are Center in the table, so their root starts at x 0.
            if (part.anyDirection) stagePart.xPosArray = {-SideX, 0, SideX};
            // Relies on the enum's values being -1, 0 and 1 for Left, Center and Right. Reordering
            // GenerateDirection would move the side parts.
            root.transform().SetLocalPosition({static_cast<float>(part.direction) * SideX, 0, 0});
            definition.build(root.transform());
            // An empty marker at the part's upper end, at the same height as the interval.
            Child(root.transform(), "Top", {0, part.interval, 0});
        });
    }
    engine::Templates::Register(GoalTemplatePath, BuildGoal);
    engine::Templates::Register(StartScaffoldTemplatePath, BuildStartScaffold);
}

// Has to name the same groups as the registration above: a template added there needs its line
// here too, or it stays behind.
void UnregisterStagePartTemplates() {
    for (const auto& object : Objects) engine::Templates::Unregister(object.path);
    for (const auto& definition : Parts) engine::Templates::Unregister(definition.part.path);
    engine::Templates::Unregister(GoalTemplatePath);
    engine::Templates::Unregister(StartScaffoldTemplatePath);
}
