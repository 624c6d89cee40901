#pragma once
// What a test needs from the build or the machine around it: the built art,
// slots-tool, the system fonts, a video driver. A partial build at a desk may
// lack one, and the test then skips. CI builds and installs all of them, so
// there a missing one is a fault that a skip would hide: with the CI
// environment variable set, the test fails instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

// True when the CI environment variable is set to anything but "", "0" or "false".
inline bool RunningInCi() {
  const char* ci = std::getenv("CI");
  if (!ci) return false;
  const std::string_view value(ci);
  return !value.empty() && value != "0" && value != "false";
}

}  // namespace testsupport

// Skips the current test because `reason` (a missing prerequisite), or fails
// it when running in CI. Returns from the function it is used in, as
// GTEST_SKIP() does; in SetUp() it keeps the test body from running.
#define SKIP_OR_FAIL_IN_CI(reason)                                                                      \
  do {                                                                                                   \
    if (::testsupport::RunningInCi())                                                                    \
      GTEST_FAIL() << (reason) << " (CI is set: CI builds and installs everything, so this is a fault)"; \
    GTEST_SKIP() << (reason);                                                                            \
  } while (0)
