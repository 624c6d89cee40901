#pragma once
// The automation script's cash-out words (`set cashout.<what> VALUE`), for
// end-to-end runs and the kill harness:
//
//   set cashout.grant KIND AMOUNT   credit the balance KIND (Gold, Cash, Amazon) is paid from
//   set cashout.redeem KIND         redeem the first redeemable item of KIND (none: nothing happens)
//   set cashout.ads N               count N watched rewarded ads
//
// False (with an error line) for another key or a bad value.

#include <string_view>

bool SetCashOutScenario(std::string_view key, std::string_view value);
