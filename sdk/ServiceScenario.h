#pragma once
// Scenario values of the outside-service stand-ins (attribution, social
// login, in-app review), as the command line (--scenario-set KEY=VALUE) and
// scripts (set KEY VALUE) give them:
//
//   attribution.status TEXT     the install status the conversion data carries
//                               ("Organic", "Non-organic"; "none" leaves it out)
//   attribution.fail TEXT       the conversion request fails with this text ("none": it does not)
//   attribution.delay SECONDS   from the SDK's start to its conversion answer
//   social.init ok|fail         whether the social SDK starts
//   social.login success|cancel how a login ends
//   review.request ok|CODE      the review flow request succeeds or fails with the code
//   review.launch ok|CODE       the launched review flow ends well or with the code

#include <string>
#include <string_view>

namespace sdk {

// Whether the key belongs to these stand-ins.
bool IsServiceScenarioKey(std::string_view key);
// Applies the value; false with the reason in `refused` for an unknown key
// or a bad value.
bool SetServiceScenario(std::string_view key, std::string_view value, std::string& refused);

// TESTS ONLY: every outside-service stand-in (analytics, its event log,
// attribution, push, social login, review, the Android side) as in a fresh
// process.
void ResetServiceStandInsForTests();

}  // namespace sdk
