// MessageDialog: a dialog that shows a title and a message.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/Dialog.h"

namespace TovariUtilities {

class MessageDialog : public Dialog {
public:
    // Scene data.
    engine::Ref<AbstractCanvasText> title;
    engine::Ref<AbstractCanvasText> message;

    void Init(const std::string& titleText, const std::string& messageText);
};

}  // namespace TovariUtilities
