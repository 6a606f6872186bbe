// SkinUnlockedDialog: announces a newly unlocked skin with its thumbnail; "USE" selects it and dresses
// the hero in it, "OK" only closes.
#pragma once

#include "engine/core/Ref.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/Dialog.h"

class MySkinInfo;

class SkinUnlockedDialog : public TovariUtilities::Dialog {
public:
    static constexpr const char* DialogPath = "Dialogs/SkinUnlockedDialog";

    // Scene data.
    engine::Ref<TovariUtilities::CanvasButton> useButton;
    engine::Ref<TovariUtilities::CanvasButton> okButton;
    engine::Ref<TovariUtilities::CanvasImage> thumbnailImage;
    engine::Ref<TovariUtilities::CanvasImage> thumbnailScarf;  // the second colour over the body

    void Init(MySkinInfo& skin);

protected:
    void Start() override;
};
