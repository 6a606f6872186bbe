// TestView: marks an object that is there for building and checking a scene only (a guide, a label for
// the author): it hides its object as soon as it is created.
#pragma once

#include "engine/core/Behaviour.h"

class TestView : public engine::Behaviour {
protected:
    void Awake() override;
};
