/*
 * Keeps a toggle's on state, its checkmark and its group in step. A click or a setter goes through
 * Set, which lets the group switch the others off or refuse an empty selection, then redraws the
 * checkmark and raises the event. Group rules in Set apply only while both toggle and group are
 * active and enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

ToggleGroup* Toggle::group() const { return toggleGroup.Get(); }

void Toggle::SetGroup(ToggleGroup* value) {
    if (auto* old = toggleGroup.Get()) old->Unregister(*this);
    toggleGroup = value;
    if (value) {
        value->Register(*this);
        // A toggle that joins while on wins: members already on are switched off and their
        // listeners told.
        if (on) value->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (auto* old = toggleGroup.Get()) old->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    on = value;
    // The state is already changed here, so AnyTogglesOn counts this toggle by its new value.
    // Switching off the only lit one finds none on, turns it back on, and listeners receive true.
    if (auto* g = toggleGroup.Get(); g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be left empty keeps its last toggle on.
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckmark();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() const {
    if (auto* checkmark = graphic.Get()) {
        Color tint = checkmark->tint();
        tint.a = on ? 1.0f : 0.0f;
        checkmark->SetTint(tint);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> active;
    for (const auto& entry : toggles) {
        if (auto* t = entry.Get(); t && t->isOn()) active.push_back(t);
    }
    return active;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool previous = allowSwitchOff;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    for (auto& entry : std::vector<Ref<Toggle>>(toggles)) {
        if (auto* t = entry.Get()) t->Set(false, notify);
    }
    allowSwitchOff = previous;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& entry : toggles) {
        if (entry.Get() == &toggle) return;
    }
    toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates a copy because listeners may join or leave the group meanwhile. Members switched
    // off here raise their events before the toggle that caused it.
    for (auto& entry : std::vector<Ref<Toggle>>(toggles)) {
        auto* other = entry.Get();
        if (!other || other == &toggle || !other->isOn()) continue;
        other->on = false;
        other->ShowCheckmark();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
