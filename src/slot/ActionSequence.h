#pragma once
// Actions run one after another. An action receives its done callback and
// calls it once when it has finished, at once or later (a tween ending, a
// wait running out); that call starts the next action. After the last one
// the sequence either marks itself complete (started once) or starts again
// from the first action (started cycled), and then calls the completion
// given to the start.
//
// Breaking a sequence stops it between actions: an action already running
// finishes its own work, but its done callback no longer advances anything,
// and neither the end of the pass nor the completion runs. The same holds
// for the callbacks of an earlier start, and for a sequence that has been
// destroyed, so an action may outlive its sequence safely.
//
// Actions that finish at once do not nest: the next action starts when the
// current call returns, so even an endless cycled sequence of instant
// actions never deepens the stack (it runs until an action breaks it).

#include <functional>
#include <memory>
#include <vector>

class ActionSequence {
 public:
  using Done = std::function<void()>;
  using Action = std::function<void(Done done)>;

  ActionSequence();
  ~ActionSequence();
  ActionSequence(const ActionSequence&) = delete;
  ActionSequence& operator=(const ActionSequence&) = delete;

  void Add(Action action);
  // Runs the actions once; completion (may be empty) runs after the last.
  // An empty sequence completes at once.
  void StartOnce(Done completion = {});
  // Runs the actions again and again; completion runs after every pass.
  void StartCycled(Done completion = {});
  // Stops advancing, forgets the actions and counts as complete.
  void Break();

  bool IsComplete() const;
  size_t Count() const;

 private:
  struct State;
  void Start(bool cycled, Done completion);

  std::shared_ptr<State> mState;
};
