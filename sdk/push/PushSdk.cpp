#include "sdk/push/PushSdk.h"

#include <memory>

#include "engine/log/PlatformLog.h"

namespace sdk {
namespace {

std::unique_ptr<PushSdk>& InstalledPush() {
  // Never freed: the SDK lives as long as the process.
  static auto* slot = new std::unique_ptr<PushSdk>();
  return *slot;
}

}  // namespace

PushSdk& PushSdk::Instance() {
  auto& slot = InstalledPush();
  if (!slot) slot.reset(new PushSdk());
  return *slot;
}

void PushSdk::ResetForTests() { InstalledPush().reset(); }

void PushSdk::Initialize(std::string appId) {
  mAppId = std::move(appId);
  ++mInitializeCount;
  engine::PlatformLog::Write(engine::LogSeverity::Info, "push: initialised");
}

}  // namespace sdk
