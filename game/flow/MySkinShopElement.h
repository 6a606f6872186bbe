// MySkinShopElement: one tile of a skin shop page: the skin's thumbnail on its background colour, the
// unlock condition, a lock over a locked skin, a frame round the selected one and its select button.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"

class MySkinInfo;
class MySkinShop;

class MySkinShopElement : public engine::Behaviour {
public:
    enum class Status { Lock = 0, UnSelect = 1, Select = 2 };

    // Scene data.
    engine::Ref<engine::SceneObject> lockImage;
    engine::Ref<TovariUtilities::AbstractCanvasText> unlockConditionsText;
    engine::Ref<TovariUtilities::CanvasImage> bgImage;
    engine::Ref<engine::SceneObject> selectedLimImage;
    engine::Ref<TovariUtilities::CanvasButton> selectButton;
    engine::Ref<TovariUtilities::AbstractCanvasText> selectButtonText;
    engine::Ref<TovariUtilities::CanvasImage> thumbnail;
    // The figure's scarf over the thumbnail, in the skin's second colour (when the tile has one).
    engine::Ref<TovariUtilities::CanvasImage> thumbnailScarf;
    engine::Color selectColor{1.0f, 0.92f, 0.016f, 1};  // yellow
    engine::Color unSelectColor{0, 0, 1, 1};            // blue

    TovariUtilities::CanvasButton* SelectButton() const { return selectButton.Get(); }
    MySkinInfo* SkinInfo() const { return skinInfo; }
    MySkinShop* Owner() const { return owner.Get(); }

    void Init(MySkinInfo& skin, const std::string& conditionsText, MySkinShop& shop);
    // status: a Status value (MySkinManager::GetElementStatus).
    void Refresh(int status);

private:
    MySkinInfo* skinInfo = nullptr;  // a settings asset: outlives the tile
    engine::Ref<MySkinShop> owner;
};
