// IComboView: the combo count as the world's effects read it. The game's ComboManager implements it.
#pragma once

class IComboView {
public:
    virtual ~IComboView() = default;
    virtual int CurrentCombo() const = 0;
    // The combo from which the fever lasts.
    virtual int FeverCombo() const = 0;
};
