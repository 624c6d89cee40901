/*
 * Holds the texts of the current language and hands them out by key name. SelectLanguage drives
 * it: it reads the stored country, loads the data if needed, copies the chosen block, rebuilds
 * dataDic and raises the change last, so handlers already read the new texts. Before the first
 * selection dataDic is empty and GetText gives the missing-key answer. The subscriber list is
 * replaced rather than edited, so handlers may subscribe or unsubscribe while a change is running.
 */
#include "config/LanguageManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/CompositeFormat.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "data/CountryRecords.h"
#include "data/EEDataManager.h"
#include "engine/app/Engine.h"
#include "engine/ui/Text.h"

namespace {

// The channel most players of a language pay with, for a country without a
// `Country` row.
const char* ChannelOfLanguage(LanguageEnum language) {
  switch (language) {
    case LanguageEnum::Japanese:
      return "PayPay";
    case LanguageEnum::Korean:
      return "Npay";
    case LanguageEnum::Hindi:
      return "Paytm";
    case LanguageEnum::Russian:
      return "Yandex";
    case LanguageEnum::Indonesian:
      return "OVO";
    default:
      return "Paypal";
  }
}

}  // namespace

void LanguageManager::SetAssetLoader(AssetTextLoader loader) { mLoader = std::move(loader); }

void LanguageManager::SelectLanguage(LanguageEnum language) {
  mSelectedLanguage = language;

  mCountryCode = Prefs::GetString(COUNTRY_CODE_KEY, "");
  // An empty code counts as unknown, so the lookup is started again at each selection until a code
  // is stored.
  if (mCountryCode.empty() && StartCountryLookup) StartCountryLookup();

  LoadDataIfNeeded();

  // Without data the current block stays this default one, which has no texts and counts as
  // English for the locale below.
  curLanguage = LanguageType{};
  const std::vector<LanguageType>* blocks = languageData ? &languageData->language : nullptr;
  if (!blocks || blocks->empty()) {
    Log::Error("没有任何语言");
  } else {
    // The first block stands in when none matches: with only English and Japanese blocks, asking
    // for Thai shows English while mSelectedLanguage stays Thai.
    const LanguageType* chosen = &blocks->front();
    for (const LanguageType& block : *blocks) {
      if (block.languageTypeEnum == language) {
        chosen = &block;
        break;
      }
    }
    curLanguage = *chosen;
  }

  // Without clearing, a key missing from the new block would still show the previous language's
  // text.
  dataDic.clear();
  for (const LanguageValue& entry : curLanguage.allValue)
    dataDic.insert_or_assign(std::string(LanguageKeyName(entry.languageEnum)), entry.value);
  // Lines of every text break the way readers of the shown language expect.
  engine::Text::SetLocale(std::string(LanguageTag(curLanguage.languageTypeEnum)));

  RaiseLanguageChange();
}

// The member and the preference are both written before SetUpWebViews runs, so the set-up can
// already read the new code.
void LanguageManager::SetCountryCode(const std::string& code) {
  mCountryCode = code;
  Prefs::SetString(COUNTRY_CODE_KEY, code);
  if (IsPackB && IsPackB() && SetUpWebViews) SetUpWebViews();
}

std::string LanguageManager::GetText(std::string_view name) const {
  const auto found = dataDic.find(name);
  if (found != dataDic.end()) return found->second;
  Log::Error("没有此枚举信息" + std::string(name));
  return std::string(name) + "不存在";
}

// The pointer refers into dataDic and is good only until the next SelectLanguage, which clears the
// map.
const std::string* LanguageManager::FindText(std::string_view name) const {
  const auto found = dataDic.find(name);
  return found != dataDic.end() ? &found->second : nullptr;
}

std::string LanguageManager::GetText(LanguageKey key) const {
  const std::string_view name = LanguageKeyName(key);
  // A key without a name is looked up by its number, so the gap shows as, say, "999不存在" instead of
  // a bare "不存在".
  if (name.empty()) return GetText(std::to_string(static_cast<int>(key)));
  return GetText(name);
}

std::string LanguageManager::GetText(std::string_view name, const std::vector<std::string>& params) const {
  std::string text = GetText(name);
  return params.empty() ? text : CompositeFormat::Format(text, params);
}

std::string LanguageManager::GetText(LanguageKey key, const std::vector<std::string>& params) const {
  std::string text = GetText(key);
  return params.empty() ? text : CompositeFormat::Format(text, params);
}

std::string LanguageManager::GetMainPayChannel() const {
  if (mTables) {
    const Country_Record* country = mTables->GetRecord<Country_Record>(mCountryCode);
    // A row without channels says nothing about the country's channel; the
    // language decides as for a country without a row.
    if (country && !country->Name().empty()) return country->Name().front();
  }
  // Reached without a table manager, without a row for the country, or with a row that lists no
  // channel.
  return ChannelOfLanguage(mSelectedLanguage);
}

void LanguageManager::SubscribeLanguageChange(const engine::Object* subscriber, std::function<void()> handler) {
  if (!subscriber || !handler) {
    Log::Error("LanguageManager: a language-change subscription needs a subscriber and a handler");
    return;
  }
  const engine::Weak<engine::Object> handle(subscriber);
  for (const auto& receiver : *mLanguageChange)
    if (receiver.subscriber.Key() == handle.Key()) return;  // keeps its first handler
  // Works on a copy because a running RaiseLanguageChange may be walking the current list; the new
  // receiver is first called at the next change.
  auto list = std::make_shared<ReceiverList>(*mLanguageChange);
  list->push_back({handle, std::move(handler)});
  mLanguageChange = std::move(list);
}

// When called from a handler, this takes effect from the next change: the running one keeps its
// own list and still calls a removed handler whose subscriber is alive.
void LanguageManager::UnsubscribeLanguageChange(const engine::Object* subscriber) {
  if (!subscriber) return;
  const void* key = engine::Weak<engine::Object>(subscriber).Key();
  auto list = std::make_shared<ReceiverList>();
  for (const auto& receiver : *mLanguageChange)
    if (receiver.subscriber.Key() != key) list->push_back(receiver);
  if (list->size() != mLanguageChange->size()) mLanguageChange = std::move(list);
}

void LanguageManager::RaiseLanguageChange() {
  // The shared pointer also keeps that list alive when a handler causes mLanguageChange to be
  // replaced.
  const auto receivers = mLanguageChange;  // the list as it was when the change began
  bool sawGone = false;
  for (const auto& receiver : *receivers) {
    if (!receiver.subscriber.IsAlive()) {
      sawGone = true;
      continue;
    }
    receiver.handler();
  }
  if (!sawGone) return;
  auto list = std::make_shared<ReceiverList>();
  // Filters the current list, not `receivers`: handlers may have subscribed or unsubscribed
  // meanwhile, and filtering the old list would undo that.
  for (const auto& receiver : *mLanguageChange)
    if (receiver.subscriber.IsAlive()) list->push_back(receiver);
  mLanguageChange = std::move(list);
}

void LanguageManager::LoadDataIfNeeded() {
  // Data that was read once is kept for good, so later selections do not touch the asset. A text
  // that fails to parse leaves this empty and is read again next time.
  if (languageData) return;
  const std::string address(LanguageData::LanguageDataPath);
  const std::optional<std::string> text = ReadAsset(address);
  if (!text) {
    Log::Error("LanguageManager: the asset \"" + address + "\" cannot be read");
    return;  // tried again at the next selection
  }
  std::vector<std::string> problems;
  languageData = LanguageData::Parse(*text, problems);
  for (const std::string& problem : problems) Log::Warning("LanguageData: " + problem);
  if (!languageData) Log::Error("LanguageManager: the asset \"" + address + "\" holds no language data");
}

std::optional<std::string> LanguageManager::ReadAsset(const std::string& address) const {
  // A loader that is set has the last word: when it returns nothing, the file is not tried.
  if (mLoader) return mLoader(address);
  const std::filesystem::path dir =
      engine::Engine::HasCurrent() ? engine::Engine::Current().options().assetsDir : SLOTS_DEFAULT_ASSETS;
  std::ifstream file(dir / (address + ".json"), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}
