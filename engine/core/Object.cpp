// Identity and liveness of engine-owned things.
#include "engine/core/Object.h"

#include <memory>

namespace engine {
namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Liveness>()), id_(NextInstanceId()) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
