// Renderer: the base of everything the cameras draw. Sorting is by sorting layer, then order in layer,
// then distance (farther first), then creation. Headless hosts keep the state and draw nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderContext;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    Rect rect2D() const { return Rect::MinMaxRect(min().x, min().y, max().x, max().y); }
    static Bounds FromMinMax(Vector3 low, Vector3 high) { return {(low + high) * 0.5f, high - low}; }
};

// Per-renderer values that override the material's without changing it; "_Color" tints what is drawn.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color color);
    std::optional<Color> GetColor(std::string_view name) const;
    void Clear() { colors.clear(); }
    bool isEmpty() const { return colors.empty(); }

private:
    std::vector<std::pair<std::string, Color>> colors;
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // The material's colour: multiplies everything the renderer draws.
    Color materialColor = Color::white();
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.isEmpty(); }
    // materialColor times the property block's "_Color", if any.
    Color Tint() const;

    // The world box of what would be drawn.
    virtual Bounds bounds() const = 0;
    // Enabled, on an active object, and inside the view of a camera that sees its layer.
    bool isVisible() const;

    // Draws in world units; the context holds the camera's view.
    virtual void Draw(RenderContext& context) = 0;

protected:
    Renderer();

private:
    MaterialPropertyBlock propertyBlock;
};

}  // namespace engine
