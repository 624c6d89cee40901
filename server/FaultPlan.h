#pragma once
// What the server is told to do wrong, for test scenarios of the game: a
// fault mode for every answer, and overrides of what two answers say. The
// server consults it before each answer when it is given one; the real
// back-end runs without.
//
// Modes:
//   normal   answers as the store says
//   down     closes every connection without an answer (the client sees a
//            network error, as when the back-end cannot be reached)
//   slow     answers only after the slow delay (set it past the client's
//            time-out); a stop wakes every waiting answer at once
//   error    status 500 with a JSON error
//   nonjson  status 200 with a body that is not JSON
//   huge     the normal answer padded to a body of HUGE_BODY_BYTES
//
// Overrides (kept in memory only, the store is not touched):
//   listed versions   the product info's "data"."packb_version"
//   attribution code  the check's "code", for one advertising id or any id
//
// Safe to use from every request thread and the thread that sets it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/BackendApi.h"

namespace backend {

enum class FaultMode { Normal, Down, Slow, Error, NonJson, Huge };

// "normal", "down", "slow", "error", "nonjson", "huge"; nothing for other text.
std::optional<FaultMode> ParseFaultMode(std::string_view name);
std::string_view FaultModeName(FaultMode mode);

// An answer as it goes on the wire; drop: close the connection instead.
struct WireAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool drop = false;
};

class FaultPlan {
 public:
  static constexpr size_t HUGE_BODY_BYTES = 10 * 1024 * 1024;

  void SetMode(FaultMode mode);
  FaultMode Mode() const;
  void SetSlowDelay(std::chrono::milliseconds delay);
  // Nothing: the product's own list.
  void SetListedVersions(std::optional<std::string> versions);
  // Nothing: the store's codes. An empty advertising id: every id.
  void SetAttributionCode(std::optional<int> code, std::string advertisingId = {});

  // In slow mode, waits the slow delay; returns at once once Cancel was called.
  void DelayAnswer();
  // Wakes every waiting answer; later delays no longer wait.
  void Cancel();

  // The store's answer with the overrides applied (only to well-formed
  // requests that the store answered).
  void Override(const ApiRequest& request, ApiAnswer& answer) const;
  // The answer as the mode sends it.
  WireAnswer Deliver(const ApiAnswer& answer) const;

 private:
  mutable std::mutex mMutex;
  std::condition_variable mWake;
  FaultMode mMode = FaultMode::Normal;
  std::chrono::milliseconds mSlowDelay{11000};
  bool mCancelled = false;
  std::optional<std::string> mListedVersions;
  std::optional<int> mAttributionCode;
  std::string mAttributionId;
};

}  // namespace backend
