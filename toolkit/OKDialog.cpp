/*
 * Rewires the button on each Init so that a press runs the caller's action and then hides the
 * dialog if autoHide is set. OnOK does the same hide without the action.
 */
#include "toolkit/OKDialog.h"

#include "engine/core/Ref.h"
#include "toolkit/DialogDisplayer.h"

namespace TovariUtilities {

void OKDialog::Init(Action onOK) {
    auto* button = okButton.Get();
    if (!button) return;
    auto& click = button->OnClick();
    click.RemoveAllListeners();
    engine::Ref<OKDialog> self(this);
    click.AddListener([self, onOK = std::move(onOK)] {
        if (onOK) onOK();
        // Looked up after onOK, which may have destroyed the dialog; the reference then reads null
        // and the hide is skipped.
        if (auto* dialog = self.Get(); dialog && dialog->autoHide) DialogDisplayer::HideOwn(*dialog);
    });
}

void OKDialog::OnOK() {
    if (autoHide) DialogDisplayer::HideOwn(*this);
}

}  // namespace TovariUtilities
