#pragma once
// Internal: the record behind every tween and sequence. Only the tween service
// and the handles use it; game code goes through Tween and Sequence.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

// Writes a tween warning (a misuse the game survives) to the platform log.
void Warn(const std::string& text);

inline constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

// The game object behind a component target (what kill-by-target also
// matches), or null for any other target.
const void* OwnerKeyOf(const Object* target);

// A tweened value of up to four components (float and int use the first,
// Vec2 two, Vec3 three, Color four).
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

enum class TweenValueKind : std::uint8_t { Float, Int, Vec2, Vec3, Color };

// How a value tween reads and writes what it moves. The engine's own tweens
// work on the packed value; a getter and setter the game hands over in its
// own type are kept as they are: wrapping them in a function of the packed
// value would allocate for every tween made, and cost a second call on every
// frame. An empty getter reads zero; an empty setter writes nothing.
using TweenGetter = std::variant<std::function<TweenValue()>, std::function<float()>, std::function<int()>,
                                 std::function<Vec2()>, std::function<Vec3()>, std::function<Color()>>;
using TweenSetter =
    std::variant<std::function<void(const TweenValue&)>, std::function<void(float)>, std::function<void(int)>,
                 std::function<void(Vec2)>, std::function<void(Vec3)>, std::function<void(Color)>>;
TweenValue ReadValue(const TweenGetter& get);
void WriteValue(const TweenSetter& set, const TweenValue& value);

enum class TweenKind : std::uint8_t { Tweener, Shake, Sequence };

struct TweenNode;

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct SequenceItem {
  std::uint32_t node = kNoTween;  // kNoTween for a callback
  TweenNode* child = nullptr;     // the record at node (records never move)
  double at = 0;                  // start on the sequence's own timeline
  double full = 0;                // the nested tween's delay + all its loops (set when prepared)
  std::uint32_t order = 0;        // insertion order: breaks ties between equal start times
  std::function<void()> callback;
};

struct TweenNode {
  // Laid out hot first: what every frame reads of every running tween sits
  // in the first cache lines, the rarely used parts at the end.

  // --- pool bookkeeping and play flags ---
  bool inUse = false;
  bool killed = false;
  bool paused = false;
  bool complete = false;
  bool unscaled = false;
  bool started = false;   // start values captured and OnStart sent
  bool hasTarget = false;
  // A sequence about to play a cycle from its very start: callbacks at that
  // start are due (set when it starts and after each rewind).
  bool fresh = false;
  TweenKind kind = TweenKind::Tweener;
  TweenValueKind valueKind = TweenValueKind::Float;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::uint32_t parent = kNoTween;  // the sequence this node is nested in
  std::uint32_t self = kNoTween;    // own index in the pool
  std::uint32_t generation = 1;
  int loops = 1;  // -1: endless
  int loop = 0;   // index of the current cycle

  // --- target: what kill-by-target and the safety check look at ---
  Weak<Object> target;

  // --- timing ---
  double delay = 0;
  double duration = 0;  // one cycle; for sequences computed when prepared
  double elapsed = 0;   // time since the tween began, delay included
  double t = 0;         // time past the delay, loops included
  double cyclePos = 0;  // position within the current cycle
  double playLength = 0;  // all loops (infinite when endless); set when it starts
  float overshoot = -1.f;
  float period = 0.f;

  // --- value tweens ---
  TweenValue start, end, change;
  TweenSetter set;
  std::function<void()> onUpdate;

  // --- colder settings ---
  const void* ownerKey = nullptr;  // the game object of a component target
  bool autoKill = true;
  bool relative = false;
  bool speedBased = false;
  bool isFrom = false;
  bool prepared = false;  // sequence: timeline frozen and sorted
  TweenGetter get;

  // --- shakes: offsets from the start value, the last one zero ---
  std::vector<TweenValue> shakePoints;

  // --- sequences ---
  std::vector<SequenceItem> items;
  double intervalEnd = 0;  // end of intervals appended (they hold no item)
  double lastInsert = 0;   // where Join puts the next tween
  std::uint32_t nextOrder = 0;

  // --- other callbacks ---
  std::function<void()> onStart, onStepComplete, onComplete, onKill;
};

}  // namespace engine::detail
