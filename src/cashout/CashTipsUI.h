#pragma once
// The floating hint above the cash balance (pack B only). Its "Image" (with
// "Text") bobs. It says the first cash card is within reach (and asks for
// the cash-out guide), or, after a rise of 1000 or more, how much is left,
// at most once a minute for 3 seconds. It stays hidden for good once any
// cash item has been redeemed. A tap opens what the cash-out button opens.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

struct CashChangedEvent;

class CashTipsUI : public engine::Behaviour {
 public:
  static constexpr float BOB_DISTANCE = 20.f;
  static constexpr float BOB_SECONDS = 0.7f;
  static constexpr int RISE_TO_HINT = 1000;
  static constexpr int HINT_GAP_SECONDS = 60;
  static constexpr float SHORT_HINT_SECONDS = 3.f;
  static constexpr float BELOW_TARGET = 60.f;

  std::string_view TypeName() const override { return "CashTipsUI"; }

  // Moves the hint to a world position, 60 units below it, and bobs there.
  static void MoveTo(engine::Vec3 worldPosition);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool HiddenForGood() const;
  int Target() const;
  void Refresh(bool atCreation);
  void OnCashChanged(const CashChangedEvent& event);
  void Show(const std::string& text);
  void Hide();
  void StartBobbing();

  int mLastCash = 0;
  std::optional<engine::DateTime> mLastShown;  // empty: never shown
};
