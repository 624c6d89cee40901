#pragma once
// Where one cash-out item stands; stored as its int value in the task record.

#include "core/EnumNames.h"

enum class CashOutTaskState : int {
  None = 0,        // not yet affordable (or requirements not met)
  CanCashOut = 1,  // affordable; with TaskIndex 0 redeemable, later: the task is done, its review may start
  Task = 2,        // task TaskIndex runs until EndTime
  TaskFail = 3,    // the task's time ran out before its ads were watched
  Review = 4,      // review after task TaskIndex, until EndTime or enough ads
  NeedGem = 5,     // every task and review done; the gem requirement remains
  PreTask = 6,     // cash only: the wait after redeeming
  PreTaskEnd = 7,  // cash only: the wait is over; task 1 may start
};

template <>
struct EnumNames<CashOutTaskState> {
  static constexpr EnumMember<CashOutTaskState> Members[] = {
      {CashOutTaskState::None, "None"},         {CashOutTaskState::CanCashOut, "CanCashOut"},
      {CashOutTaskState::Task, "Task"},         {CashOutTaskState::TaskFail, "TaskFail"},
      {CashOutTaskState::Review, "Review"},     {CashOutTaskState::NeedGem, "NeedGem"},
      {CashOutTaskState::PreTask, "PreTask"},   {CashOutTaskState::PreTaskEnd, "PreTaskEnd"},
  };
};
