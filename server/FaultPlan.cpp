#include "server/FaultPlan.h"

#include <array>
#include <utility>

namespace backend {

namespace {

constexpr std::array<std::pair<FaultMode, std::string_view>, 6> MODE_NAMES{{
    {FaultMode::Normal, "normal"},
    {FaultMode::Down, "down"},
    {FaultMode::Slow, "slow"},
    {FaultMode::Error, "error"},
    {FaultMode::NonJson, "nonjson"},
    {FaultMode::Huge, "huge"},
}};

std::string Dump(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<FaultMode> ParseFaultMode(std::string_view name) {
  for (const auto& [mode, text] : MODE_NAMES)
    if (text == name) return mode;
  return std::nullopt;
}

std::string_view FaultModeName(FaultMode mode) {
  for (const auto& [each, text] : MODE_NAMES)
    if (each == mode) return text;
  return "normal";
}

void FaultPlan::SetMode(FaultMode mode) {
  {
    std::lock_guard lock(mMutex);
    mMode = mode;
  }
  // Answers waiting in slow mode go out once the mode has changed.
  mWake.notify_all();
}

FaultMode FaultPlan::Mode() const {
  std::lock_guard lock(mMutex);
  return mMode;
}

void FaultPlan::SetSlowDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mMutex);
  mSlowDelay = delay;
}

void FaultPlan::SetListedVersions(std::optional<std::string> versions) {
  std::lock_guard lock(mMutex);
  mListedVersions = std::move(versions);
}

void FaultPlan::SetAttributionCode(std::optional<int> code, std::string advertisingId) {
  std::lock_guard lock(mMutex);
  mAttributionCode = code;
  mAttributionId = std::move(advertisingId);
}

void FaultPlan::DelayAnswer() {
  std::unique_lock lock(mMutex);
  if (mMode != FaultMode::Slow) return;
  mWake.wait_for(lock, mSlowDelay, [this] { return mCancelled || mMode != FaultMode::Slow; });
}

void FaultPlan::Cancel() {
  {
    std::lock_guard lock(mMutex);
    mCancelled = true;
  }
  mWake.notify_all();
}

void FaultPlan::Override(const ApiRequest& request, ApiAnswer& answer) const {
  if (answer.status != 200 || !answer.body.is_object()) return;
  std::lock_guard lock(mMutex);
  if (request.path == BackendApi::PRODUCT_INFO_PATH && mListedVersions) {
    const auto data = answer.body.find("data");
    if (data != answer.body.end() && data->is_object()) (*data)["packb_version"] = *mListedVersions;
    return;
  }
  if (request.path == BackendApi::CHECK_PATH && mAttributionCode) {
    const auto id = request.query.find("idValue");
    if (mAttributionId.empty() || (id != request.query.end() && id->second == mAttributionId))
      answer.body = {{"code", *mAttributionCode}};
  }
}

WireAnswer FaultPlan::Deliver(const ApiAnswer& answer) const {
  switch (Mode()) {
    case FaultMode::Down:
      return {0, {}, {}, true};
    case FaultMode::Error:
      return {500, Dump({{"error", "the back-end failed (scenario)"}})};
    case FaultMode::NonJson:
      return {200, "<html><body>502 Bad Gateway</body></html>", "text/html"};
    case FaultMode::Huge: {
      // The whole answer, still JSON, with one member of filler.
      nlohmann::json padded = answer.body.is_object() ? answer.body : nlohmann::json::object();
      padded["padding"] = "";
      const size_t used = Dump(padded).size();
      padded["padding"] = std::string(used < HUGE_BODY_BYTES ? HUGE_BODY_BYTES - used : 0, 'x');
      return {answer.status, Dump(padded)};
    }
    case FaultMode::Normal:
    case FaultMode::Slow:
      break;
  }
  return {answer.status, Dump(answer.body)};
}

}  // namespace backend
