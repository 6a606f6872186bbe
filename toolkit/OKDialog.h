// OKDialog: a dialog with one OK button. With autoHide, the button closes this dialog after its action.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/Dialog.h"

namespace TovariUtilities {

class OKDialog : public Dialog {
public:
    using Action = std::function<void()>;

    // Scene data.
    engine::Ref<CanvasButton> okButton;
    bool autoHide = true;

    // The button's only listener becomes: onOK (when given), then this dialog's hide with autoHide.
    // A pooled dialog handed out again forgets the last user's onOK.
    void Init(Action onOK);
    // With autoHide, hides this dialog.
    virtual void OnOK();
};

}  // namespace TovariUtilities
