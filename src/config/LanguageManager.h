#pragma once
// The player's language and country.
//
// The language is chosen once at start (SelectLanguage, from the controller's
// ChooseLanguage); from then on every interface text is looked up here by its
// key. The country code, once known, is stored for good under "country_code";
// it drives the money format, the main payment channel, the cash-out
// catalogue and the H5 features.
//
// What the manager needs from rooms built after it comes through set-up
// points the application controller fills at start:
//  - SetAssetLoader: how the asset "LanguageData" is read. Without one the
//    manager reads <assets>/LanguageData.json itself, <assets> being the
//    running engine's asset folder (or the build's asset folder, the macro
//    SLOTS_DEFAULT_ASSETS, when no engine runs).
//  - SetDataManager: the table manager, for the `Country` table.
//  - StartCountryLookup: starts the location lookup, which writes the
//    answer through SetCountryCode. Without it no lookup is started.
//  - IsPackB and SetUpWebViews: after a country code is written in pack B,
//    the web-page view and the H5 ad view are set up for the new country.
//    Without IsPackB the game counts as pack A.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/LanguageData.h"
#include "config/LanguageEnum.h"
#include "config/LanguageKey.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"

class EEDataManager;

class LanguageManager : public Singleton<LanguageManager> {
 public:
  // Asset address -> the asset's text, or nothing when it cannot be read.
  using AssetTextLoader = std::function<std::optional<std::string>(const std::string& address)>;

  // Preference key of the stored country code.
  static constexpr std::string_view COUNTRY_CODE_KEY = "country_code";

  // --- set-up points (see above) ---
  void SetAssetLoader(AssetTextLoader loader);
  void SetDataManager(const EEDataManager* tables) { mTables = tables; }
  std::function<void()> StartCountryLookup;
  std::function<bool()> IsPackB;
  std::function<void()> SetUpWebViews;

  // The country the ad mediation SDK reported at its start (may differ from
  // CountryCode, which keeps the first country ever known).
  std::string AdCountryCode;

  // Reads the stored country (starting the lookup when there is none), loads
  // the texts when not loaded yet, makes `language` current (or the first
  // language of the data when it has no such block) and raises the language
  // change.
  void SelectLanguage(LanguageEnum language);

  const std::string& CountryCode() const { return mCountryCode; }
  // Stores the code, also as the preference "country_code"; in pack B then
  // sets up the web views for it.
  void SetCountryCode(const std::string& code);

  // The text of a key in the current language. A key the language lacks is
  // logged ("没有此枚举信息" + name) and answered with the name followed by
  // "不存在", so the gap shows on screen instead of an empty label.
  std::string GetText(std::string_view name) const;
  // The text of a name without copying it; null when the name is unknown.
  const std::string* FindText(std::string_view name) const;
  std::string GetText(LanguageKey key) const;
  // The same, used as a composite pattern filled with `params` when the list
  // is not empty (an empty list leaves the text as it stands).
  std::string GetText(std::string_view name, const std::vector<std::string>& params) const;
  std::string GetText(LanguageKey key, const std::vector<std::string>& params) const;

  // The member name of the country's main payment channel: the first channel
  // of its `Country` row, else the usual channel of the player's language.
  std::string GetMainPayChannel() const;

  // The block in use (empty before the first selection or without data).
  const LanguageType& CurLanguage() const { return curLanguage; }
  // The language last asked for. It can differ from the block in use when
  // the data has no block for it; the payment channel follows this one, as
  // the player's language does not change with the texts we ship.
  LanguageEnum SelectedLanguage() const { return mSelectedLanguage; }
  // The loaded data, or null before it was loaded (or when it could not be).
  const LanguageData* Data() const { return languageData ? &*languageData : nullptr; }

  // OnLanguageChange: `handler` runs after every language selection while
  // `subscriber` lives. One handler per subscriber (subscribing again keeps
  // the first); a destroyed subscriber is skipped and forgotten. Handlers run
  // as the list stood when the change began.
  void SubscribeLanguageChange(const engine::Object* subscriber, std::function<void()> handler);
  void UnsubscribeLanguageChange(const engine::Object* subscriber);
  size_t LanguageChangeSubscriberCount() const { return mLanguageChange->size(); }

 private:
  friend class Singleton<LanguageManager>;
  LanguageManager() = default;

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct LanguageChangeReceiver {
    engine::Weak<engine::Object> subscriber;
    std::function<void()> handler;
  };
  using ReceiverList = std::vector<LanguageChangeReceiver>;

  void LoadDataIfNeeded();
  std::optional<std::string> ReadAsset(const std::string& address) const;
  void RaiseLanguageChange();

  std::string mCountryCode;
  LanguageEnum mSelectedLanguage = LanguageEnum::English;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> dataDic;
  LanguageType curLanguage;
  std::optional<LanguageData> languageData;
  AssetTextLoader mLoader;
  const EEDataManager* mTables = nullptr;
  // Replaced as a whole on every change, so a running change keeps its list.
  std::shared_ptr<const ReceiverList> mLanguageChange = std::make_shared<const ReceiverList>();
};
