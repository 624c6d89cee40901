#pragma once
// Actions run side by side: all start at once, in the order added, and the
// completion runs once, when every one of them has called its done callback
// (an action must call it exactly once; a second call is ignored). Without
// actions the completion runs at once.
//
// The group's count lives with the callbacks, so a group may be a local
// whose actions finish long after it has gone.

#include <functional>
#include <memory>
#include <vector>

class ActionGroup {
 public:
  using Done = std::function<void()>;
  using Action = std::function<void(Done done)>;

  void Add(Action action);
  void Start(Done completion);

  // Actions added.
  int count() const { return static_cast<int>(seqL.size()); }
  // Actions of the last start that have finished.
  int ended() const;

 private:
  struct Progress {
    int count = 0;
    int ended = 0;
    Done completion;
  };

  std::vector<Action> seqL;
  std::shared_ptr<Progress> mProgress;
};
