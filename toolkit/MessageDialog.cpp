/*
 * Puts the two strings into the dialog's texts and skips a text that is not set.
 */
#include "toolkit/MessageDialog.h"

namespace TovariUtilities {

void MessageDialog::Init(const std::string& titleText, const std::string& messageText) {
    if (auto* text = title.Get()) text->SetText(titleText);
    if (auto* text = message.Get()) text->SetText(messageText);
}

}  // namespace TovariUtilities
