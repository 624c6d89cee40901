/*
 * Builds a sequence's timeline by adding items to its node before it starts. Each building call
 * asks OpenTimeline for the node, adds nothing when it gets null, and returns the sequence so that
 * calls chain. Tweens go through the service's AddToSequence, which can refuse them; callbacks and
 * intervals change the node here. The calls share lastInsert, where Join places, and intervalEnd,
 * time reserved without an item, so their order shapes the timeline.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/log/PlatformLog.h"
#include "engine/tween/TweenService.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenKind;
using detail::TweenNode;

detail::TweenNode* Sequence::OpenTimeline(const char* what) const {
  TweenNode* node = Node();
  if (!node || node->killed || node->kind != TweenKind::Sequence) return nullptr;
  // A nested sequence is prepared together with its holder, before its own start, so both flags
  // are checked.
  if (node->started || node->prepared) {
    PlatformLog::Write(LogSeverity::Warning,
                       std::string("Tween: ") + what + " refused: the sequence has already started");
    return nullptr;
  }
  return node;
}

namespace {
// Prepending moves everything already placed later by the same amount.
void ShiftAll(TweenNode& sequence, double by) {
  for (SequenceItem& item : sequence.items) item.at += by;
  sequence.intervalEnd += by;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (TweenNode* node = OpenTimeline("Append"))
    Service()->AddToSequence(*node, tween, Service()->CurrentDuration(*node), "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (TweenNode* node = OpenTimeline("Join")) Service()->AddToSequence(*node, tween, node->lastInsert, "Join");
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  TweenNode* node = OpenTimeline("Prepend");
  TweenNode* child = tween.Service() == Service() ? tween.Node() : nullptr;
  if (!node) return *this;
  // Measured before AddToSequence gives the child a parent. Delay and loops count: a 0.5 s delay
  // and two 1 s loops shift the rest by 2.5 s.
  const double length = child && child->parent == kNoTween ? Service()->FullDuration(*child) : 0;
  // Place first, then shift the others, so a refused tween moves nothing.
  const size_t before = node->items.size();
  if (Service()->AddToSequence(*node, tween, 0, "Prepend")) {
    for (size_t i = 0; i < before; ++i) node->items[i].at += length;
    node->intervalEnd += length;
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (TweenNode* node = OpenTimeline("Insert")) Service()->AddToSequence(*node, tween, atSeconds, "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenNode* node = OpenTimeline("AppendInterval")) {
    const double end = Service()->CurrentDuration(*node);
    // Join after an interval starts with the interval, Append after it: with an end of 1.0, a 0.5
    // s interval leaves Join at 1.0 and Append at 1.5.
    node->lastInsert = end;
    node->intervalEnd = end + (seconds > 0 ? seconds : 0);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenNode* node = OpenTimeline("PrependInterval")) {
    ShiftAll(*node, seconds > 0 ? seconds : 0);
    node->lastInsert = 0;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenNode* node = OpenTimeline("AppendCallback"))
    AddCallback(*node, Service()->CurrentDuration(*node), std::move(callback));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  if (TweenNode* node = OpenTimeline("PrependCallback")) AddCallback(*node, 0, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenNode* node = OpenTimeline("InsertCallback")) AddCallback(*node, atSeconds, std::move(callback));
  return *this;
}

void Sequence::AddCallback(TweenNode& sequence, double at, std::function<void()> callback) {
  SequenceItem item;
  item.at = at > 0 ? at : 0;
  // Prepare sorts by time and then by this number, so callbacks draw from the same counter as
  // tweens.
  item.order = sequence.nextOrder++;
  item.callback = std::move(callback);
  sequence.lastInsert = item.at;
  sequence.items.push_back(std::move(item));
}

}  // namespace engine
