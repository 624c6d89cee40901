#pragma once
// The main screen's cash-out button (pack B only; hidden in pack A). Its
// icon ("Icon") is the player's country's channel; a tap opens the
// new-player activity while it runs, else the cash catalogue. While the
// activity runs its label ("Text") counts down to its end, else it reads
// `cash_out`.

#include "engine/core/Behaviour.h"

class CashOutBtn : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "CashOutBtn"; }

  // The window a cash-out entry of the main screen opens now.
  static const char* EntryWindow();
  static void OpenEntry();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLabel();
};
