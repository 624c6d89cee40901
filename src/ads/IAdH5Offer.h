#pragma once
// The H5 page that may stand in for a rewarded video. The H5 ad manager
// installs itself here when it starts; until then nothing takes the offer.

#include <functional>
#include <memory>
#include <string>

class IAdH5Offer {
 public:
  virtual ~IAdH5Offer() = default;
  // True when an H5 page was opened for the request (it pays `callback` when closed).
  virtual bool TryShowH5Ad(std::function<void()> callback, const std::string& placement, bool force) = 0;
  // The revenue of the rewarded ad that just loaded (US dollars per impression).
  virtual void SetNextAdEcpm(double revenue) = 0;

  // The installed offer, or null.
  static IAdH5Offer* Current() { return Slot().get(); }
  static void Install(std::unique_ptr<IAdH5Offer> offer) { Slot() = std::move(offer); }

 private:
  static std::unique_ptr<IAdH5Offer>& Slot() {
    static auto* slot = new std::unique_ptr<IAdH5Offer>();  // lives for the process, like every service
    return *slot;
  }
};
