#pragma once
// The player's advertising id, as the H5 pages put it into their addresses.
// The id is kept under "adidutil_adid"; while none is kept the platform is
// asked, and its answer is kept only when the player allows ad tracking (a
// phone that limits tracking answers no id, or the all-zero id).

#include <string>

class ADIDUtil {
 public:
  static constexpr const char* ADIDUTIL_ADID_KEY = "adidutil_adid";

  // The kept id, else the platform's (kept when tracking is allowed).
  static std::string GetAdid();
  // The platform's id now; empty when it has none or tracking is limited.
  static std::string PlatformAdid();
};
