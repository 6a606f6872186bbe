/*
 * Forwards colour to the background image and alpha to the container's canvas group, looking the
 * reference up on each call. When it yields null, the setters do nothing and the getters return a
 * default or null.
 */
#include "toolkit/Window.h"

engine::Color Window::Color() const {
    auto* background = image.Get();
    return background ? background->Color() : engine::Color::white();
}

void Window::SetColor(engine::Color value) {
    if (auto* background = image.Get()) background->SetColor(value);
}

float Window::Alpha() const {
    auto* group = container.Get();
    return group ? group->alpha : 1.0f;
}

void Window::SetAlpha(float value) {
    auto* group = container.Get();
    if (group && group->alpha != value) group->alpha = value;
}

engine::SceneObject* Window::Container() const {
    auto* group = container.Get();
    return group ? &group->gameObject() : nullptr;
}
