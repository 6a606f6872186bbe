/*
 * Keeps each object's pose as local values and works out world values on demand by recursing
 * through the parents, so moving a parent needs no update of its children. World setters convert
 * back into the parent's space and store the local result. Changes end in Touch (hierarchy) or
 * TouchPose (pose), which stamp a version from counters shared by all transforms and mark change
 * flags up the parents. Code that writes the pose fields directly must call one of them, or
 * version readers and the UI miss the change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Shared by all transforms, so versions of different objects can be compared: the larger one is
// the later change. A transform's ownVersion of 0 means it was never touched.
std::uint64_t lastChange = 0;
std::uint64_t lastStructureChange = 0;

// A scale axis of 0 has no inverse; answering 0 keeps infinities and NaN out of stored poses.
float SafeDivide(float value, float by) { return std::abs(by) < 1e-12f ? 0.0f : value / by; }
}  // namespace

// Defined here because destroying the children needs the complete SceneObject, which the header
// only declares.
Transform::~Transform() = default;

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // A cycle would make the recursive world getters run without end.
    for (auto* t = newParent; t; t = t->parentTransform) {
        if (t == this) {
            Log::Error("'{}' can't become a child of its own descendant '{}'", name(), newParent->name());
            return;
        }
    }
    if (worldPositionStays) {
        // The new local values are worked out first, so that hooks run by the move see the final pose.
        const Vector3 worldPosition = position();
        const Quaternion worldRotation = rotation();
        const Vector3 worldScale = lossyScale();
        if (newParent) {
            const Vector3 parentScale = newParent->lossyScale();
            position_ = newParent->InverseTransformPoint(worldPosition);
            rotation_ = Quaternion::Normalize(Quaternion::Inverse(newParent->rotation()) * worldRotation);
            // World scale 1 under a parent of scale 2 becomes local 0.5. On an axis where the
            // parent's scale is 0 the local scale becomes 0, so the world scale is not kept there.
            scale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
        } else {
            position_ = worldPosition;
            rotation_ = worldRotation;
            scale_ = worldScale;
        }
    }
    Host::Current().Reparent(gameObject(), newParent);
    Touch();
    // Touch stops early when this transform already has the Structure flag or is inactive, so
    // flags it brought along would not reach the new parents. ClearHierarchyChanged relies on
    // their having them.
    if (changeFlags) RaiseHierarchyChanged();  // the new parents may not know yet
    OnParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    // The index is a precondition, checked only in builds with asserts enabled.
    assert(index >= 0 && index < childCount() && "child index out of range");
    return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) {
        const auto& roots = Host::Current().Roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == &gameObject()) return static_cast<int>(i);
        }
        // An object not found in the list also gets 0, the same answer as the first one.
        return 0;
    }
    const auto& siblings = parentTransform->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;  // the order of root objects is their creation order
    auto& siblings = parentTransform->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &gameObject(); });
    if (it == siblings.end()) return;
    // The object is held here while out of the list; erasing the entry while it still owned the
    // object would destroy it.
    auto owned = std::move(*it);
    siblings.erase(it);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Negative values mean first, too large ones last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
    // The parent is touched, not this transform, since it is the parent's child order that
    // changed. The children's changeVersion rises with it.
    parentTransform->Touch();
}

void Transform::SetAsLastSibling() {
    if (parentTransform) SetSiblingIndex(parentTransform->childCount() - 1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    auto* object = FindObject(path);
    return object ? &object->transform() : nullptr;
}

// Walks one segment per round: "A/B" looks for A among the children, then for B among A's. The
// first child with a matching name is taken without backtracking, so with two children named A
// only the first is searched for B. An empty path gives nullptr, and "A/" finds A.
SceneObject* Transform::FindObject(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name() == segment) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : &at->gameObject();
}

void Transform::SetLocalPosition(const Vector3& value) {
    position_ = value;
    TouchPose();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    rotation_ = Quaternion::Normalize(value);
    TouchPose();
}

// The angles passed to the setter are not stored, so these may be a different triple that
// describes the same rotation.
Vector3 Transform::localEulerAngles() const { return rotation_.eulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    // Animators write the same few angles again and again (a held pose, a swing's ends): the rotation
    // for an angle is kept in a small table by the angle's bits, so the sines and the normalising are
    // not worked out again. The table answers exactly what the conversion would.
    struct Entry {
        std::uint32_t bits[3];
        Quaternion rotation;
        // Needed because an entry never filled has all-zero bits, which would match the angles (0,
        // 0, 0).
        bool used = false;
    };
    static std::array<Entry, 256> recent;
    std::uint32_t bits[3];
    std::memcpy(bits, &degrees.x, sizeof bits[0]);
    std::memcpy(bits + 1, &degrees.y, sizeof bits[1]);
    std::memcpy(bits + 2, &degrees.z, sizeof bits[2]);
    // The shift keeps the top 8 bits of the hash, 0 to 255, which fits the 256 entries. Angles
    // that share a slot replace each other, so a collision costs a recalculation and never gives a
    // wrong rotation.
    auto& entry = recent[((bits[0] * 2654435761u) ^ (bits[1] * 40503u) ^ (bits[2] * 2246822519u)) >> 24];
    // Bits are compared rather than floats: 0 and -0 count as different keys, and a NaN can match
    // itself.
    if (!entry.used || std::memcmp(entry.bits, bits, sizeof bits) != 0) {
        std::memcpy(entry.bits, bits, sizeof bits);
        entry.rotation = Quaternion::Normalize(Quaternion::Euler(degrees));
        entry.used = true;
    }
    rotation_ = entry.rotation;
    TouchPose();
}

void Transform::SetLocalScale(const Vector3& value) {
    scale_ = value;
    TouchPose();
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(position_) : position_;
}

void Transform::SetPosition(const Vector3& value) {
    position_ = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
    TouchPose();
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * rotation_ : rotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    // From world = parent * local follows local = inverse(parent) * world. Normalising keeps
    // rounding errors from building up over repeated writes, such as those of Rotate.
    rotation_ = Quaternion::Normalize(
        parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * value : value);
    TouchPose();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // The order is free, as an object's position does not depend on its own rotation. Each call
    // stamps its own version.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), scale_) : scale_;
}

Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }

// The rotation is built from the world axis, not from the current pose, so any earlier twist about
// the direction is lost.
void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::right(), direction));
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const auto local = Matrix4x4::TRS(position_, rotation_, scale_);
    // The parent's matrix stands on the left so that the local transform is applied to a point
    // first.
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Scale, then rotate, then move, and the same again in each parent. With scale 2, no rotation
    // and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
    const Vector3 local = rotation_ * Vector3::Scale(scale_, point) + position_;
    return parentTransform ? parentTransform->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes TransformPoint in the opposite order, outermost parent first: 7 less the position 1
    // is 6, divided by the scale 2 is 3. An axis scaled to 0 gives 0.
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(point) : point;
    const Vector3 unrotated = Quaternion::Inverse(rotation_) * (inParent - position_);
    return {SafeDivide(unrotated.x, scale_.x), SafeDivide(unrotated.y, scale_.y),
            SafeDivide(unrotated.z, scale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    // As TransformPoint but without the position: a vector is scaled and turned, not moved.
    // TransformDirection leaves out the scale as well.
    const Vector3 local = rotation_ * Vector3::Scale(scale_, vector);
    return parentTransform ? parentTransform->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformVector(vector) : vector;
    const Vector3 unrotated = Quaternion::Inverse(rotation_) * inParent;
    return {SafeDivide(unrotated.x, scale_.x), SafeDivide(unrotated.y, scale_.y),
            SafeDivide(unrotated.z, scale_.z)};
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // Only the rotation is applied to the translation, so its length is in world units
        // whatever the object's scale.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(rotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::TakeOver(Transform& previous) {
    parentTransform = previous.parentTransform;
    children = std::move(previous.children);
    previous.children.clear();
    // The children still point at the replaced transform, which would leave them with a dangling
    // parent once it is destroyed.
    for (auto& child : children) child->transformComponent->parentTransform = this;
    position_ = previous.position_;
    rotation_ = previous.rotation_;
    scale_ = previous.scale_;
    // Copied before Touch so that flags already set on the children and parents still agree with
    // this transform's.
    changeFlags = previous.changeFlags;
    Touch();
}

void Transform::Touch() {
    // Changes of structure count as changes of pose too, so both counters move; TouchPose leaves
    // this one alone.
    ++lastStructureChange;
    ownVersion = ++lastChange;
    MarkHierarchyChanged(HierarchyChange::Structure);
}

void Transform::TouchPose() {
    ownVersion = ++lastChange;
    MarkHierarchyChanged(HierarchyChange::Pose);
}

void Transform::MarkHierarchyChanged(std::uint8_t changes) {
    // The version was stamped before this test, so changeVersion notices changes of inactive
    // objects even though no flag is set.
    if ((changeFlags & changes) == changes || !gameObject().activeInHierarchy()) return;
    changeFlags |= changes;
    RaiseHierarchyChanged();
}

// With flags 3 here, a parent with 1 becomes 3, and the walk ends at a grandparent that already
// has 3.
void Transform::RaiseHierarchyChanged() {
    // Each flag set on a transform is set on its parent too: the walk stops at one that has them all.
    for (auto* t = parentTransform; t && (t->changeFlags & changeFlags) != changeFlags;
         t = t->parentTransform)
        t->changeFlags |= changeFlags;
}

void Transform::ClearHierarchyChanged() {
    // Holds only while each flag below is also set above, so clearing must cover the whole subtree
    // and never a parent alone.
    if (!changeFlags) return;  // nothing below is set either
    changeFlags = 0;
    for (auto& child : children) child->transform().ClearHierarchyChanged();
}

std::uint64_t Transform::lastChangeVersion() { return lastChange; }
std::uint64_t Transform::structureVersion() { return lastStructureChange; }
void Transform::NoteRenamed() { ++lastStructureChange; }

std::uint64_t Transform::changeVersion() const {
    std::uint64_t version = ownVersion;
    // With own version 5 and a parent at 9 the answer is 9. SetParent's Touch stamps the newest
    // version, so moving under a long-unchanged parent still raises the result.
    for (auto* t = parentTransform; t; t = t->parentTransform) version = std::max(version, t->ownVersion);
    return version;
}

}  // namespace engine
