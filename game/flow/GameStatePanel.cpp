/*
 * Lets a routine wait for a single click on a button and removes its listener afterwards.
 */
#include "game/flow/GameStatePanel.h"

#include <memory>

namespace {

// Removes the listener when the routine's frame goes, however it ends.
struct ClickListener {
    engine::Ref<TovariUtilities::CanvasButton> button;
    engine::UiEvent<>::ListenerId id = 0;
    ~ClickListener() {
        if (auto* live = button.Get()) live->OnClick().RemoveListener(id);
    }
};

}  // namespace

engine::Routine WaitForClick(engine::Ref<TovariUtilities::CanvasButton> button) {
    auto* live = button.Get();
    if (!live) {
        // This wait never finishes, so a missing button cannot pass for a click; the routine ends
        // only by being stopped.
        co_await engine::WaitUntil([] { return false; });
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    ClickListener listener{button, live->OnClick().AddListener([clicked] { *clicked = true; })};
    auto wait = engine::WaitUntil([clicked] { return *clicked; });
    co_await wait;
}
