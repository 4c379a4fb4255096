/*
 * Numbers objects upward from 1 and lowers each one's shared life flag on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<LifeToken>()) {}

Object::~Object() {
    life->alive = false;
}

}  // namespace engine
