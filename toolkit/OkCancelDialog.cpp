/*
 * Wires both buttons through one helper, so OK and cancel differ only in the action they run
 * before the hide.
 */
#include "toolkit/OkCancelDialog.h"

#include "engine/core/Ref.h"
#include "toolkit/DialogDisplayer.h"

namespace TovariUtilities {

void OkCancelDialog::Init(Action onOk, Action onCancel) {
    engine::Ref<OkCancelDialog> self(this);
    auto wire = [&self](CanvasButton* button, Action action) {
        if (!button) return;
        auto& click = button->OnClick();
        click.RemoveAllListeners();
        // Copies self into the listener, which outlives this call and may fire after its action
        // has destroyed the dialog.
        click.AddListener([self, action = std::move(action)] {
            if (action) action();
            if (auto* dialog = self.Get(); dialog && dialog->autoHide) DialogDisplayer::HideOwn(*dialog);
        });
    };
    wire(okButton.Get(), std::move(onOk));
    wire(cancelButton.Get(), std::move(onCancel));
}

}  // namespace TovariUtilities
