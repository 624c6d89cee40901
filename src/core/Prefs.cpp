/*
 * Forwards typed reads and writes to the running engine's preference store, which is looked up
 * again on every call, so no store pointer is kept between calls. Save commits the changes, unless
 * the shared count of open transactions is above 0; then the commit waits until the count returns
 * to 0. That count is a plain int without locking.
 */
#include "core/Prefs.h"

#include <variant>

#include "engine/app/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Open Prefs::Transaction scopes; while above 0, saves are held back.
int gOpenTransactions = 0;

// The running engine's store, or null (reported) before the engine exists.
engine::PreferenceStore* Store(std::string_view key) {
  if (engine::Engine::HasCurrent()) return &engine::Engine::Current().prefs();
  Log::Error("Prefs: no engine is running; preference \"" + std::string(key) + "\" is not available");
  return nullptr;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) {
  if (auto* store = Store(key)) store->SetInt(key, value);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  auto* store = Store(key);
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (auto* store = Store(key)) store->SetFloat(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  auto* store = Store(key);
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Store(key)) store->SetString(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto* store = Store(key);
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool Prefs::GetBool(std::string_view key, bool defaultValue) {
  auto* store = Store(key);
  const auto* value = store ? store->Find(key) : nullptr;
  const int* stored = value ? std::get_if<int>(value) : nullptr;
  // Find is used instead of GetInt so that a missing key and a non-integer value both end here as
  // null. A stored 2 gives false even when the default is true.
  return stored ? *stored == 1 : defaultValue;
}

std::uint64_t Prefs::Version() {
  // Does not go through Store, so asking before the engine exists logs no error.
  return engine::Engine::HasCurrent() ? engine::Engine::Current().prefs().version() : 0;
}

std::optional<Prefs::StoredValue> Prefs::Stored(std::string_view key) {
  const engine::PreferenceStore* store = Store(key);
  if (!store) return std::nullopt;
  if (const auto* value = store->Find(key)) {
    if (const auto* text = std::get_if<std::string>(value)) return StoredValue{StoredValue::Kind::Text, *text, {}};
    if (const int* number = std::get_if<int>(value))
      return StoredValue{StoredValue::Kind::Number, std::to_string(*number), "an integer"};
    // Text and int are ruled out above, so the float is what remains. to_string writes six
    // decimals: 0.5 becomes "0.500000".
    return StoredValue{StoredValue::Kind::Number, std::to_string(std::get<float>(*value)), "a number"};
  }
  if (const auto* row = store->Unreadable(key))
    return StoredValue{StoredValue::Kind::Unreadable, row->bytes, row->what};
  return std::nullopt;
}

bool Prefs::HasKey(std::string_view key) {
  auto* store = Store(key);
  return store && store->Has(key);
}

void Prefs::DeleteKey(std::string_view key) {
  if (auto* store = Store(key)) store->Delete(key);
}

bool Prefs::Save() {
  if (gOpenTransactions > 0) return true;  // the transaction's end writes
  // "(save)" is no key, only the text shown in the error when no engine runs.
  auto* store = Store("(save)");
  return store && store->Save();
}

Prefs::Transaction::Transaction() { ++gOpenTransactions; }

Prefs::Transaction::~Transaction() {
  // The count must drop before Save is called, or Save would still see an open transaction and
  // write nothing. With two nested scopes, the inner end goes from 2 to 1 and the outer one from 1
  // to 0, which saves.
  if (--gOpenTransactions == 0) Save();
}

bool Prefs::InTransaction() { return gOpenTransactions > 0; }
