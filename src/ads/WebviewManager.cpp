/*
 * Keeps one web page prepared ahead of its use and replaces it after each showing. Refresh and
 * OnClosed both lead to PrepareWebPage, which draws a type for the country and gives the page a
 * function that builds its address. OnShown and OnClosed bracket a showing and set the AdService
 * flags around it.
 */
#include "ads/WebviewManager.h"

#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "ads/H5Rules.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"

namespace {
const std::string& EntranceCountry() { return LanguageManager::Instance().CountryCode(); }
}  // namespace

WebviewManager::WebviewManager() : mPage(*this, kViewName) {}

void WebviewManager::Refresh() {
  mPage.SetInitOk(false);  // a button over a page that goes hides at once
  BtnIconIndex = engine::Engine::Current().random().Range(0, kIconCount);
  if (PackSwitch::Instance().IsPackB() && !EntranceCountry().empty()) PrepareWebPage();
}

void WebviewManager::SelectEntrance() {
  const std::vector<std::string> types = H5Rules::EntranceTypes(GameConfig::Instance().h5Config, EntranceCountry());
  mCurType.clear();
  // With no type for the country, mCurType stays empty, and PrepareWebPage then prepares nothing.
  if (types.empty()) return;
  mCurType = types[static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int>(types.size())))];
}

void WebviewManager::PrepareWebPage() {
  SelectEntrance();
  if (mCurType.empty()) return;
  const std::string type = mCurType;
  const std::string country = EntranceCountry();
  // Type and country are copied, so a later draw cannot change them; the configuration and
  // BtnIconIndex are read when the address is built.
  mPage.Prepare(type, [this, type, country](const std::string& adid) {
    return H5Rules::EntranceAddress(GameConfig::Instance().h5Config, type, country, adid, BtnIconIndex);
  });
}

void WebviewManager::OnShown() {
  AdService::RvShowing = true;
  mPage.ShowFull();
}

void WebviewManager::OnClosed() {
  // Reported first, because PrepareWebPage below draws a new mCurType.
  IAdTracker::Current().TrackLeaveH5(mCurType, BtnIconIndex);
  AdService::IsRvBack = true;
  AdService::RvShowing = false;
  mPage.Destroy();
  // Told after Destroy, so the button looks at the state without the old page.
  if (mPage.OnStateChange) mPage.OnStateChange();
  PrepareWebPage();
}
