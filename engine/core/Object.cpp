/*
 * Numbers objects from 1 and marks the shared anchor dead when one is freed.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : anchor(std::make_shared<detail::Anchor>()), instanceId(nextInstanceId++) {}

Object::~Object() { anchor->alive = false; }

}  // namespace engine
