/*
 * Starts a list of actions together and reports once when the last has finished; each start gets
 * its own Progress, so late callbacks of an earlier start cannot disturb a newer one.
 */
#include "slot/ActionGroup.h"

void ActionGroup::Add(Action action) { seqL.push_back(std::move(action)); }

int ActionGroup::ended() const { return mProgress ? mProgress->ended : 0; }

void ActionGroup::Start(Done completion) {
  if (seqL.empty()) {
    if (completion) completion();
    return;
  }
  auto progress = std::make_shared<Progress>();
  // Fixed before any action runs: with three actions, a first one that finishes at once makes
  // ended 1 of 3 and cannot complete the group early.
  progress->count = static_cast<int>(seqL.size());
  progress->completion = std::move(completion);
  mProgress = progress;
  // Copied: an action may add to this group or destroy it.
  const std::vector<Action> actions = seqL;
  for (const Action& action : actions) {
    auto called = std::make_shared<bool>(false);
    action([progress, called] {
      if (*called) return;
      *called = true;
      if (++progress->ended != progress->count) return;
      Done done = std::move(progress->completion);
      progress->completion = nullptr;
      if (done) done();
    });
  }
}
