// Window: a screen-space window of the game's screens: a background image and a content container
// whose canvas group carries the window's alpha. The toolkit's dialogs are built on it. It is the game's
// type (global namespace, as the screens name it) but needs only the toolkit and the engine, so it sits here.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/CanvasParts.h"

class Window : public TovariUtilities::CanvasParts {
public:
    // Scene data.
    engine::Ref<TovariUtilities::CanvasImage> image;
    engine::Ref<engine::CanvasGroup> container;

    // The image's colour (white without one).
    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    // The container's group alpha (1 without one); written only when it changes.
    float Alpha() const override;
    void SetAlpha(float value) override;

    engine::SceneObject* Container() const;
    engine::CanvasGroup* Group() const { return container.Get(); }
};
