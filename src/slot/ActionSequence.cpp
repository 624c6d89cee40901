#include "slot/ActionSequence.h"

#include <cstdint>

struct ActionSequence::State : std::enable_shared_from_this<State> {
  std::vector<Action> seqL;
  bool cycled = false;
  Done complCallBack;
  bool breakSeq = false;
  bool IsComplete = false;
  // Every start and break opens a new run; callbacks of older runs do nothing.
  std::uint64_t run = 0;

  // Trampoline: a done callback that arrives while an action is being
  // started only records what comes next; the loop below carries it out.
  bool stepping = false;
  bool hasNext = false;
  size_t nextIndex = 0;
  std::uint64_t nextRun = 0;

  bool Live(std::uint64_t r) const { return !breakSeq && run == r; }

  void RunFrom(size_t index, std::uint64_t r) {
    nextIndex = index;
    nextRun = r;
    hasNext = true;
    if (stepping) return;
    stepping = true;
    auto keep = shared_from_this();  // an action may drop the sequence's last owner
    while (hasNext) {
      hasNext = false;
      const size_t i = nextIndex;
      const std::uint64_t current = nextRun;
      if (!Live(current) || i >= seqL.size()) continue;
      Action action = seqL[i];  // the list may be emptied while the action runs
      action(DoneFor(i, current));
    }
    stepping = false;
  }

  Done DoneFor(size_t i, std::uint64_t r) {
    std::weak_ptr<State> weak = shared_from_this();
    auto called = std::make_shared<bool>(false);
    return [weak, i, r, called] {
      if (*called) return;  // an action's second call changes nothing
      *called = true;
      auto self = weak.lock();
      if (!self || !self->Live(r)) return;
      self->Finished(i, r);
    };
  }

  void Finished(size_t i, std::uint64_t r) {
    if (i + 1 < seqL.size()) {
      RunFrom(i + 1, r);
      return;
    }
    // End of a pass: start again (cycled) or mark complete, then tell.
    if (cycled)
      RunFrom(0, r);
    else
      IsComplete = true;
    if (Live(r) && complCallBack) {
      Done completion = complCallBack;
      completion();
    }
  }
};

ActionSequence::ActionSequence() : mState(std::make_shared<State>()) {}

ActionSequence::~ActionSequence() {
  mState->breakSeq = true;  // actions still running must not reach a dead sequence
}

void ActionSequence::Add(Action action) { mState->seqL.push_back(std::move(action)); }

void ActionSequence::StartOnce(Done completion) { Start(false, std::move(completion)); }

void ActionSequence::StartCycled(Done completion) { Start(true, std::move(completion)); }

void ActionSequence::Start(bool cycled, Done completion) {
  State& s = *mState;
  s.breakSeq = false;
  s.IsComplete = false;
  s.cycled = cycled;
  s.complCallBack = std::move(completion);
  const std::uint64_t r = ++s.run;
  if (s.seqL.empty()) {
    s.IsComplete = true;  // nothing to run, in either mode
    if (s.complCallBack) {
      Done done = s.complCallBack;
      done();
    }
    return;
  }
  s.RunFrom(0, r);
}

void ActionSequence::Break() {
  State& s = *mState;
  s.breakSeq = true;
  ++s.run;
  s.seqL.clear();
  s.complCallBack = nullptr;
  s.IsComplete = true;
}

bool ActionSequence::IsComplete() const { return mState->IsComplete; }
size_t ActionSequence::Count() const { return mState->seqL.size(); }
