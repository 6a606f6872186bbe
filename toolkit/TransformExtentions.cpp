/*
 * Changes one axis of a transform at a time. The public members only pick a property, an axis and
 * set or add; the small helpers below bind the property's getter and setter, and Change does the
 * work for all of them. The translate members go round this path and call the transform directly.
 * Nothing is kept between calls, so the transform itself is the only state.
 */
#include "toolkit/TransformExtentions.h"

namespace TovariUtilities {
namespace {

using engine::Transform;
using engine::Vector3;

// Axis 0, 1, 2 is x, y, z. Each helper reads the value, changes one axis and writes it back.
template <typename Get, typename Set>
void Change(Transform& transform, int axis, float value, bool add, Get get, Set set) {
    // The getter and setter come in as member pointers and must belong to the same property, or
    // one property's value would be written into another.
    Vector3 v = (transform.*get)();
    // For (1, 2, 3) with axis 1 and value 5, adding gives (1, 7, 3) and setting gives (1, 5, 3).
    // The axis is not checked here, so callers must keep to 0, 1 or 2.
    v[axis] = add ? v[axis] + value : value;
    (transform.*set)(v);
}

// Works on the world position: under a turned parent, changing one world component can change
// several local ones.
void Position(Transform& t, int axis, float value, bool add) {
    Change(t, axis, value, add, &Transform::position, &Transform::SetPosition);
}
void LocalPosition(Transform& t, int axis, float value, bool add) {
    Change(t, axis, value, add, &Transform::localPosition, &Transform::SetLocalPosition);
}
// Changes one of three Euler angles and writes all three back. As the angles combine in a fixed
// order, this is in general not a turn about the object's own axis.
void Rotation(Transform& t, int axis, float value, bool add) {
    Change(t, axis, value, add, &Transform::eulerAngles, &Transform::SetEulerAngles);
}
void LocalRotation(Transform& t, int axis, float value, bool add) {
    Change(t, axis, value, add, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}
// Scale has only this local form; there is no world counterpart among the helpers.
void LocalScale(Transform& t, int axis, float value, bool add) {
    Change(t, axis, value, add, &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace

// In these tables of one-liners the axis number must match the letter in the name, and the last
// argument must be false for Set and true for Add.
void TransformExtentions::SetPositionX(Transform& t, float v) { Position(t, 0, v, false); }
void TransformExtentions::SetPositionY(Transform& t, float v) { Position(t, 1, v, false); }
void TransformExtentions::SetPositionZ(Transform& t, float v) { Position(t, 2, v, false); }
void TransformExtentions::AddPositoinX(Transform& t, float v) { Position(t, 0, v, true); }
void TransformExtentions::AddPositoinY(Transform& t, float v) { Position(t, 1, v, true); }
void TransformExtentions::AddPositoinZ(Transform& t, float v) { Position(t, 2, v, true); }

void TransformExtentions::SetLocalPositionX(Transform& t, float v) { LocalPosition(t, 0, v, false); }
void TransformExtentions::SetLocalPositionY(Transform& t, float v) { LocalPosition(t, 1, v, false); }
void TransformExtentions::SetLocalPositionZ(Transform& t, float v) { LocalPosition(t, 2, v, false); }
void TransformExtentions::AddLocalPositoinX(Transform& t, float v) { LocalPosition(t, 0, v, true); }
void TransformExtentions::AddLocalPositoinY(Transform& t, float v) { LocalPosition(t, 1, v, true); }
void TransformExtentions::AddLocalPositoinZ(Transform& t, float v) { LocalPosition(t, 2, v, true); }

void TransformExtentions::SetRotationX(Transform& t, float v) { Rotation(t, 0, v, false); }
void TransformExtentions::SetRotationY(Transform& t, float v) { Rotation(t, 1, v, false); }
void TransformExtentions::SetRotationZ(Transform& t, float v) { Rotation(t, 2, v, false); }
void TransformExtentions::AddRotationX(Transform& t, float v) { Rotation(t, 0, v, true); }
void TransformExtentions::AddRotationY(Transform& t, float v) { Rotation(t, 1, v, true); }
void TransformExtentions::AddRotationZ(Transform& t, float v) { Rotation(t, 2, v, true); }

void TransformExtentions::SetLocalRotationX(Transform& t, float v) { LocalRotation(t, 0, v, false); }
void TransformExtentions::SetLocalRotationY(Transform& t, float v) { LocalRotation(t, 1, v, false); }
void TransformExtentions::SetLocalRotationZ(Transform& t, float v) { LocalRotation(t, 2, v, false); }
void TransformExtentions::AddLocalRotationX(Transform& t, float v) { LocalRotation(t, 0, v, true); }
void TransformExtentions::AddLocalRotationY(Transform& t, float v) { LocalRotation(t, 1, v, true); }
void TransformExtentions::AddLocalRotationZ(Transform& t, float v) { LocalRotation(t, 2, v, true); }

void TransformExtentions::SetLocalScaleX(Transform& t, float v) { LocalScale(t, 0, v, false); }
void TransformExtentions::SetLocalScaleY(Transform& t, float v) { LocalScale(t, 1, v, false); }
void TransformExtentions::SetLocalScaleZ(Transform& t, float v) { LocalScale(t, 2, v, false); }
void TransformExtentions::AddLocalScaleX(Transform& t, float v) { LocalScale(t, 0, v, true); }
void TransformExtentions::AddLocalScaleY(Transform& t, float v) { LocalScale(t, 1, v, true); }
void TransformExtentions::AddLocalScaleZ(Transform& t, float v) { LocalScale(t, 2, v, true); }

// The offset is a direction in the space given, so this is not the same as adding to one position
// component: with Space::Self, an object turned a quarter turn about z moves along the world's y
// axis.
void TransformExtentions::TranslateX(Transform& t, float v, engine::Space s) { t.Translate({v, 0, 0}, s); }
void TransformExtentions::TranslateY(Transform& t, float v, engine::Space s) { t.Translate({0, v, 0}, s); }
void TransformExtentions::TranslateZ(Transform& t, float v, engine::Space s) { t.Translate({0, 0, v}, s); }

}  // namespace TovariUtilities
