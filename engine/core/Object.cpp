/*
 * Gives each Object its shared anchor and an id counted up from 1, and tracks how many exist.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> next_instance_id{1};
std::atomic<std::size_t> live_objects{0};
}  // namespace

Object::Object()
    : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})), id_(next_instance_id++) {
  // Relaxed order is enough: the count guards no other data.
  live_objects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  EndAnchor();
  live_objects.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Object::LiveCount() { return live_objects.load(std::memory_order_relaxed); }

}  // namespace engine
