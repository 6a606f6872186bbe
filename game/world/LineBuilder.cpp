/*
 * Assembles the line objects in code and links their components by direct references. BuildLines
 * hangs the stroke, its capsule and the rubber line under one root, then adds the controller that
 * drives them. BuildSideLine makes a separate object with its own trigger and rubber line. Both
 * get their visible lines from MakeLine, so the two kinds share widths and caps.
 */
#include "game/world/LineBuilder.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/world/CustomLine.h"
#include "game/world/GameLayers.h"
#include "game/world/GameManager.h"
#include "game/world/LineCollider.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/RubberLine.h"
#include "game/world/SideLine.h"
#include "game/world/TagName.h"

namespace {

// One width and one colour serve both ends, so the line neither tapers nor fades.
engine::LineRenderer& AddRenderer(engine::SceneObject& object, float width, engine::Color color, int order,
                                  int capVertices) {
    auto& renderer = object.AddComponent<engine::LineRenderer>();
    renderer.useWorldSpace = false;  // the points are in the line object's space
    renderer.SetWidth(width, width);
    renderer.SetColors(color, color);
    renderer.numCapVertices = capVertices;
    renderer.sortingOrder = order;
    return renderer;
}

// A line object with its renderer and an inner fill drawn over it on a child.
CustomLine& MakeLine(engine::Host& host, const char* name, engine::Transform* parent,
                     const LineSettings& settings, engine::Color lineColor, engine::Color fillColor) {
    auto& object = host.CreateObject(name, parent);
    object.SetLayer(GameLayers::Line);
    AddRenderer(object, settings.lineWidth, lineColor, 0, settings.capVertices);
    // The fill is a child of the line object, so it moves, hides and shows together with it.
    auto& fillObject = host.CreateObject("Fill", &object.transform());
    fillObject.SetLayer(GameLayers::Line);
    // Order 1 draws above the line's 0; where fillWidth is less than lineWidth, the line colour
    // shows as an outline.
    auto& fill = AddRenderer(fillObject, settings.fillWidth, fillColor, 1, settings.capVertices);
    auto& line = object.AddComponent<CustomLine>();
    line.lineFill = &fill;
    return line;
}

}  // namespace

LineController& BuildLines(engine::Host& host, const LineSettings& settings) {
    auto& root = host.CreateObject("LineController");
    root.SetLayer(GameLayers::Line);

    auto& stroke =
        MakeLine(host, "DrawLine", &root.transform(), settings, settings.lineColor, settings.fillColor);
    // The painter sits on the stroke's own object, beside its CustomLine.
    auto& painter = stroke.gameObject().AddComponent<LinePainter>();

    auto& colliderObject = host.CreateObject("LineCollider", &root.transform());
    colliderObject.SetTag(TagName::Line);
    colliderObject.SetLayer(GameLayers::Line);
    // A trigger: the bounce is the line's push, not a physical stop, and the hero moving up through a
    // fresh stroke must not bump into it.
    auto& capsule = colliderObject.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetIsTrigger(true);
    capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
    // Added after the capsule, because LineCollider::Awake looks the capsule up on its own object.
    auto& collider = colliderObject.AddComponent<LineCollider>();
    // Start subscribes to this stroke's added points and does nothing without one, so the link is
    // made here, during the build.
    collider.line = &stroke;
    collider.lineWidth = settings.lineWidth;
    // Nothing is drawn yet. The capsule comes on when the stroke gets its second point.
    collider.DisableCollider();

    auto& rubberLine = MakeLine(host, "RubberLine", &root.transform(), settings, settings.rubberLineColor,
                                settings.rubberFillColor);
    auto& rubber = rubberLine.gameObject().AddComponent<RubberLine>();
    rubber.line = &rubberLine;
    rubber.addForceCurve = settings.addForceCurve;
    rubber.maxPower = settings.maxPower;
    // Hidden until LineController turns a stroke into it.
    rubberLine.gameObject().SetActive(false);

    auto& controller = root.AddComponent<LineController>();
    // These links are read in the controller's Start, which skips the subscriptions for a painter
    // or collider it does not find.
    controller.painter = &painter;
    controller.rubberLine = &rubber;
    controller.lineCollider = &collider;
    controller.JumpAnimationTime = settings.jumpAnimationTime;
    controller.biasCurve = settings.biasCurve;
    // Registered last, when the controller already has its links and settings.
    GameManager::Instance().lineController = &controller;
    return controller;
}

SideLine& BuildSideLine(engine::Host& host, const LineSettings& settings, float x,
                        engine::Transform* target) {
    auto& object = host.CreateObject("SideLine");
    object.SetLayer(GameLayers::Line);
    // Without a target the line starts at height 0.
    object.transform().SetPosition({x, target ? target->position().y : 0.0f, 0});
    auto& side = object.AddComponent<SideLine>();
    side.target = target;
    auto& trigger = object.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    // lineLength counts from the middle to one end, hence the doubling: a width of 0.4 and a
    // lineLength of 10 give a box of 0.4 by 20.
    trigger.SetSize({settings.lineWidth, side.lineLength * 2});

    // Unlike the rubber line in BuildLines, this one is left active.
    auto& line = MakeLine(host, "RubberLine", &object.transform(), settings, settings.rubberLineColor,
                          settings.rubberFillColor);
    auto& rubber = line.gameObject().AddComponent<RubberLine>();
    rubber.line = &line;
    rubber.addForceCurve = settings.addForceCurve;
    rubber.maxPower = settings.maxPower;
    side.rubberLine = &rubber;
    return side;
}
