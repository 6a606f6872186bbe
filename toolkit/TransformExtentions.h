// Set or add one component of a transform's position, rotation or scale, or move it along one axis.
// Members without Local act on world values; rotations go through Euler angles in degrees.
#pragma once

#include "engine/core/Transform.h"

namespace TovariUtilities {

// Holds no state: the members are static and work on the transform passed in. Setting two axes
// takes two calls and two writes, so the transform passes through a value with only the first axis
// changed.
class TransformExtentions {
public:
    using Transform = engine::Transform;

    // The other two components are kept as they read at the call: SetPositionX with 5 on (1, 2, 3)
    // gives (5, 2, 3).
    static void SetPositionX(Transform& transform, float value);
    static void SetPositionY(Transform& transform, float value);
    static void SetPositionZ(Transform& transform, float value);
    // Relative, so repeated calls add up. For steady movement the caller has to scale the value by
    // the frame time.
    static void AddPositoinX(Transform& transform, float value);
    static void AddPositoinY(Transform& transform, float value);
    static void AddPositoinZ(Transform& transform, float value);

    // Measured in the parent's space: the same value lands at another world point once the parent
    // has moved.
    static void SetLocalPositionX(Transform& transform, float value);
    static void SetLocalPositionY(Transform& transform, float value);
    static void SetLocalPositionZ(Transform& transform, float value);
    static void AddLocalPositoinX(Transform& transform, float value);
    static void AddLocalPositoinY(Transform& transform, float value);
    static void AddLocalPositoinZ(Transform& transform, float value);

    static void SetRotationX(Transform& transform, float degrees);
    static void SetRotationY(Transform& transform, float degrees);
    static void SetRotationZ(Transform& transform, float degrees);
    // The sum is not wrapped here: 350 plus 20 is written as 370, which is the same orientation as
    // 10.
    static void AddRotationX(Transform& transform, float degrees);
    static void AddRotationY(Transform& transform, float degrees);
    static void AddRotationZ(Transform& transform, float degrees);

    // Relative to the parent's rotation, so the object still turns along with its parent.
    static void SetLocalRotationX(Transform& transform, float degrees);
    static void SetLocalRotationY(Transform& transform, float degrees);
    static void SetLocalRotationZ(Transform& transform, float degrees);
    static void AddLocalRotationX(Transform& transform, float degrees);
    static void AddLocalRotationY(Transform& transform, float degrees);
    static void AddLocalRotationZ(Transform& transform, float degrees);

    // A factor on top of the parent's scale: 1 keeps the size, 0 flattens the axis and a negative
    // value mirrors it.
    static void SetLocalScaleX(Transform& transform, float value);
    static void SetLocalScaleY(Transform& transform, float value);
    static void SetLocalScaleZ(Transform& transform, float value);
    // Adds to the factor and does not multiply it: 2 plus 0.5 gives 2.5, and adding -1 to a scale
    // of 1 flattens the axis.
    static void AddLocalScaleX(Transform& transform, float value);
    static void AddLocalScaleY(Transform& transform, float value);
    static void AddLocalScaleZ(Transform& transform, float value);

    // In the object's own space unless told otherwise.
    static void TranslateX(Transform& transform, float value, engine::Space relativeTo = engine::Space::Self);
    static void TranslateY(Transform& transform, float value, engine::Space relativeTo = engine::Space::Self);
    static void TranslateZ(Transform& transform, float value, engine::Space relativeTo = engine::Space::Self);
};

}  // namespace TovariUtilities
