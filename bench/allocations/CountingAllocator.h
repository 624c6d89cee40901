#pragma once
// The heap allocations of this program, counted: the benchmarks of this
// program (and only these) replace the global operator new with one that
// counts every call. A benchmark reads the count before and after the work
// it reports on.
//
// With SLOTS_BENCH_ALLOC_TRACE set in the environment, every allocation made
// while tracing is switched on (TraceScope) prints its call stack to standard
// error: the way to find who allocates in a frame that should not.

namespace bench {

long long AllocationCount();

// Under SLOTS_BENCH_ALLOC_TRACE: a line "=== <note>" in the trace, to tell
// the frames apart (e.g. whether the frame just traced was counted).
void TraceNote(const char* note);

// Tracing on for the life of the scope (when `on` and the environment asks for it).
class TraceScope {
 public:
  explicit TraceScope(bool on = true);
  ~TraceScope();
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;
};

}  // namespace bench

namespace bench {

// The allocations of a kind of frame: how many frames, how many allocations
// in all, the most in one frame and how many frames allocated at all.
struct FrameTally {
  long long frames = 0;
  long long allocations = 0;
  long long most = 0;
  long long framesThatAllocated = 0;

  void Add(long long allocationsOfTheFrame) {
    ++frames;
    allocations += allocationsOfTheFrame;
    if (allocationsOfTheFrame > most) most = allocationsOfTheFrame;
    if (allocationsOfTheFrame > 0) ++framesThatAllocated;
  }
  double PerFrame() const { return frames > 0 ? static_cast<double>(allocations) / frames : 0.0; }
};

}  // namespace bench
