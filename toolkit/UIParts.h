// UIParts: the toolkit's wrapper around one piece of UI (an image, a button, a text, a panel), so that
// screens, dialogs and animations treat them alike: each has a colour and an alpha, and can be pooled.
#pragma once

#include "engine/math/Color.h"
#include "toolkit/PoolableComponent.h"

namespace TovariUtilities {

class IUIParts {
public:
    virtual ~IUIParts() = default;
    virtual engine::Color Color() const = 0;
    virtual void SetColor(engine::Color value) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
};

class UIParts : public PoolableComponent, public virtual IUIParts {
public:
    float Alpha() const override { return Color().a; }
    // Writes the colour only when the alpha really changes.
    void SetAlpha(float value) override;
    // Latched at the first read: the alpha the part had then, whatever it has become since. Show
    // animations fade up to it, so a part first read at alpha 0 stays invisible.
    float DefaultAlpha();

protected:
    engine::Color tempColor;
    bool isSetDefaultAlpha = false;
    float defaultAlpha = 0;
};

}  // namespace TovariUtilities
