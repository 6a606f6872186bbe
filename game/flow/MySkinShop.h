// MySkinShop: one page of the skin shop, built from a shop settings asset: a tile per skin of the page
// in a scrolling grid, and the page's status line.
#pragma once

#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

class MySkinInfo;
class MySkinShopElement;
class MySkinShopSettings;
class MySkinShopStatusText;

class MySkinShop : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Transform> elementContainer;
    engine::Ref<engine::Transform> statusTextContainer;
    // The selected tile's pop: its scale is 1 + 0.2 x the curve, over 0.2 s.
    engine::AnimationCurve onSelectedAnimationCureve = [] {
        auto curve = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);  // up and back down
        curve.AddKey(1, 0);
        return curve;
    }();
    engine::Ref<engine::ScrollRect> ScrollRect;

    std::vector<engine::Ref<MySkinShopElement>> elements;
    std::function<void(MySkinInfo&, MySkinShop&)> OnSelectSkinChanged;

    MySkinShopSettings* Settings() const { return settings; }
    MySkinShopStatusText* StatusText() const { return statusText.Get(); }

    // Builds the tiles and the status line (hidden) from the settings' templates.
    void Init(MySkinShopSettings& pageSettings);
    void SelectElement(MySkinShopElement& tile);
    // Unlocks what the page's rule now allows, then every tile shows its skin's status.
    virtual void Refresh();

private:
    engine::Routine SelectedAnimation(engine::Ref<MySkinShopElement> tile);

    MySkinShopSettings* settings = nullptr;  // a settings asset: outlives the page
    engine::Ref<MySkinShopStatusText> statusText;
};
