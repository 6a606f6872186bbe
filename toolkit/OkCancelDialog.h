// OkCancelDialog: a dialog with OK and cancel buttons and a message. The caller writes the captions and
// the message through OkButtonMessage, CancelButtonMessage and Message.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/Dialog.h"

namespace TovariUtilities {

class OkCancelDialog : public Dialog {
public:
    using Action = std::function<void()>;

    // Scene data.
    engine::Ref<CanvasButton> okButton;
    engine::Ref<CanvasButton> cancelButton;
    bool autoHide = true;
    engine::Ref<AbstractCanvasText> okButtonMessage;
    engine::Ref<AbstractCanvasText> cancelButtonMessage;
    engine::Ref<AbstractCanvasText> message;

    AbstractCanvasText* OkButtonMessage() const { return okButtonMessage.Get(); }
    AbstractCanvasText* CancelButtonMessage() const { return cancelButtonMessage.Get(); }
    AbstractCanvasText* Message() const { return message.Get(); }

    // Each button's only listener becomes its action (when given), then this dialog's hide with autoHide.
    void Init(Action onOk, Action onCancel);
};

}  // namespace TovariUtilities
