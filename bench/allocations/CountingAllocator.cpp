/*
 * Replaces the global operator new and delete so that heap use can be counted. The forms of new
 * end in Allocate, which raises one counter shared by all threads, prints the call stack while
 * gTracing is set, and takes the memory from malloc; the forms of delete therefore give it to
 * free. Callers read the counter twice and subtract, as frees never lower it.
 */
#include "CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> gAllocations{0};
std::atomic<bool> gTracing{false};
// Per thread, so one thread's trace does not silence another's.
thread_local bool tInTrace = false;

bool TraceRequested() {
  static const bool requested = std::getenv("SLOTS_BENCH_ALLOC_TRACE") != nullptr;
  return requested;
}

// Kept out of line so the stack reads: Trace, operator new, then the caller
// that allocated (the first frame printed).
[[gnu::noinline]] void Trace(std::size_t size) {
  // An allocation made by backtrace itself comes back here through Allocate: it is counted but not
  // traced, which ends the recursion.
  if (tInTrace) return;
  tInTrace = true;  // backtrace may allocate on its first call
  void* frames[24];
  const int depth = ::backtrace(frames, 24);
  char header[64];
  const int length = __builtin_snprintf(header, sizeof header, "--- allocation of %zu bytes\n", size);
  if (length > 0) (void)!::write(2, header, static_cast<size_t>(length));
  ::backtrace_symbols_fd(frames + 2, depth - 2, 2);
  tInTrace = false;
}

void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gTracing.load(std::memory_order_relaxed)) Trace(size);
  // malloc(0) may return null, which would look like a failure, so a request for 0 bytes takes 1.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace bench {

long long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void TraceNote(const char* note) {
  if (!TraceRequested()) return;
  char line[128];
  const int length = __builtin_snprintf(line, sizeof line, "=== %s\n", note);
  if (length > 0) (void)!::write(2, line, static_cast<size_t>(length));
}

// A flag, not a depth: when an inner scope ends, tracing stops for the outer one too.
TraceScope::TraceScope(bool on) { gTracing = on && TraceRequested(); }
TraceScope::~TraceScope() { gTracing = false; }

}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program, so bad_alloc becomes null
  // here.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
