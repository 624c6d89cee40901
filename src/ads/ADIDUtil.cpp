/*
 * Finds the advertising id, with a kept one winning over whatever the platform would answer now.
 */
#include "ads/ADIDUtil.h"

#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"

namespace {

// Android answers this id when the player limits ad tracking.
constexpr const char* kLimitedTrackingId = "00000000-0000-0000-0000-000000000000";

}  // namespace

std::string ADIDUtil::PlatformAdid() {
  // With no engine running there is no device to ask.
  if (!engine::Engine::HasCurrent()) return {};
  const std::string& id = engine::Engine::Current().device().advertisingId();
  return id == kLimitedTrackingId ? std::string() : id;
}

std::string ADIDUtil::GetAdid() {
  std::string id = Prefs::GetString(ADIDUTIL_ADID_KEY);
  if (!id.empty()) return id;
  id = PlatformAdid();
  // An empty answer is not kept, so the next call asks again.
  if (!id.empty()) Prefs::SetString(ADIDUTIL_ADID_KEY, id);
  return id;
}
