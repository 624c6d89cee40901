#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> next_instance_id{1};
}

Object::Object()
    : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})), id_(next_instance_id++) {}

Object::~Object() { anchor_->object = nullptr; }

}  // namespace engine
