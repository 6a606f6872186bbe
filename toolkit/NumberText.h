// NumberText shows an integer in the text part on its object; ScoreText pads it with zeros on the left.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/AbstractCanvasText.h"

namespace TovariUtilities {

class NumberText : public engine::Behaviour {
public:
    // With isUpdate false, the same value as before writes nothing.
    virtual void SetValue(int newValue, bool isUpdate = false);
    virtual int GetValue() const { return value; }

protected:
    // The text part on the same object, found at first use.
    AbstractCanvasText* TextPart();

    engine::Ref<AbstractCanvasText> text;
    int value = 0;
};

class ScoreText : public NumberText {
public:
    int maxDigit = 7;  // scene data

    void SetValue(int newValue, bool isUpdate = false) override;
};

}  // namespace TovariUtilities
