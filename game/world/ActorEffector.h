// ActorEffector<T>: the part of an actor that plays its feedback effects (praise words, blinking).
#pragma once

#include "game/world/ActorBehaviour.h"

template <typename T>
class ActorEffector : public ActorBehaviour<T> {};
