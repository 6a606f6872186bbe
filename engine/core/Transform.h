// Transform: position, rotation and scale of a scene object, relative to its parent, and the hierarchy.
// Rotations are quaternions; Euler angles (degrees, z then x then y) are read and written through them.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform : public Component {
public:
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    // Moves the object under a new parent (nullptr: to the scene root). With worldPositionStays the
    // object keeps its place in the world; otherwise its local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by path of child names, "A/B/C"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    SceneObject* FindObject(std::string_view path) const;

    // Local values.
    Vector3 localPosition() const { return position_; }
    void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return rotation_; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(const Vector3& value);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Product of the scales up the hierarchy (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    // Turns the object so that its local axis points along the direction.
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // Bumped on every change of this transform or an ancestor, for systems that mirror poses.
    std::uint64_t changeVersion() const;
    // The newest change version of any transform: while it stays the same, nothing has moved.
    static std::uint64_t lastChangeVersion();
    // Bumped whenever any object gains or loses a child, changes parent or is renamed: while it stays the
    // same, every path from an object to its descendants leads where it did.
    static std::uint64_t structureVersion();
    static void NoteRenamed();

    // Flags set by a change of this transform or below it and kept until ClearHierarchyChanged:
    // the UI lays a canvas out again only when something under it changed. Structure is a change
    // of children or an active flag (and what the UI marks so), Pose a move, turn or scale, Layout
    // what the UI marks as changing sizes only (a size, an anchor, a text).
    // A flag set on a transform is set on its parent too, so marking stops at the first parent
    // that has it. Changes to an object inactive in the hierarchy are not marked: nothing reads
    // them until it is activated, and activation marks.
    struct HierarchyChange {
        static constexpr std::uint8_t Structure = 1, Pose = 2, Layout = 4;
    };
    std::uint8_t hierarchyChanges() const { return changeFlags; }
    bool hierarchyChanged() const { return changeFlags != 0; }
    void MarkHierarchyChanged(std::uint8_t changes = HierarchyChange::Structure);
    // Clears the flags here and below.
    void ClearHierarchyChanged();

protected:
    Transform() = default;
    // Runs after the object moved to another parent, and after this transform replaced a plain one.
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class Host;
    void Touch();
    void TouchPose();
    // Takes over the pose, parent and children of the transform this one replaces.
    void TakeOver(Transform& previous);
    // Sets the flag on every parent up to the first one that has it.
    void RaiseHierarchyChanged();

    Transform* parentTransform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    Vector3 position_{0, 0, 0};
    Quaternion rotation_ = Quaternion::identity();
    Vector3 scale_{1, 1, 1};
    std::uint64_t ownVersion = 0;
    std::uint8_t changeFlags = 0;
};

}  // namespace engine
