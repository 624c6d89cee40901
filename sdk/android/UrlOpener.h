#pragma once
// The platform's URL opener: hands an address to whatever the device opens
// it with (the mail composer for "mailto:", the browser for web pages).
//
// Every address is recorded, so tests and the automation can read what the
// player would have seen opened. In the window front end (the running
// engine draws to a window) http, https and mailto addresses are also handed
// to the desktop with `xdg-open`, the address as one argument of its own and
// never through a shell; addresses of any other scheme, or with control
// characters, stay recorded only. Headless runs never start anything.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class UrlOpener {
 public:
  // Whether addresses go on to the desktop.
  enum class HandOff {
    Auto,   // when the running engine draws to a window
    Never,
    Always,  // for the permitted schemes only, as above
  };

  static UrlOpener& Instance();
  // TESTS ONLY: forgets the recorded addresses and the hand-off setting.
  static void ResetForTests();

  // Records the address and, when handing off applies, opens it on the
  // desktop. False for an empty address (nothing recorded).
  bool Open(std::string_view url);

  const std::vector<std::string>& Opened() const { return mOpened; }

  void SetHandOff(HandOff handOff) { mHandOff = handOff; }
  HandOff handOff() const { return mHandOff; }

  // http, https or mailto (scheme case-insensitive), without control characters.
  static bool IsSafeToHandOff(std::string_view url);

 private:
  UrlOpener() = default;
  bool ShouldHandOff() const;
  static void LaunchOnDesktop(const std::string& url);

  std::vector<std::string> mOpened;
  HandOff mHandOff = HandOff::Auto;
};

}  // namespace sdk
