#pragma once
// The game's preferences: one flat namespace of text keys in the engine's
// persistent store. Beside the store's own int, float and string values it
// keeps
//  - bools as the integers 1 and 0 (only exactly 1 reads as true),
//  - enumeration members as their name text ("French"),
//  - records as their JSON text, through the same to_json/from_json mapping
//    as the player save.
// Changes reach the disk only on Save().
//
// Without a running engine there is no store: setters do nothing, getters
// answer their default, and each call logs an error.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/EnumNames.h"
#include "core/Log.h"

class Prefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);

  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetBool(std::string_view key, bool value);
  // True exactly when the key holds the integer 1; a missing key (or one
  // holding another type) gives the default.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  // The running store's change stamp (see engine::PreferenceStore::version);
  // 0 while no engine runs.
  static std::uint64_t Version();

  template <NamedEnum E>
  static void SetEnum(std::string_view key, E value) {
    const std::string_view name = EnumName(value);
    if (name.empty()) {
      Log::Error("Prefs: " + std::to_string(static_cast<long long>(value)) + " is not a member name; key \"" +
                 std::string(key) + "\" not changed");
      return;
    }
    SetString(key, name);
  }

  // The member named by the stored text. A missing key gives the default; a
  // text that names no member gives the default with a warning.
  template <NamedEnum E>
  static E GetEnum(std::string_view key, E defaultValue) {
    if (!HasKey(key)) return defaultValue;
    const std::string text = GetString(key);
    if (auto value = ParseEnum<E>(text)) return *value;
    Log::Warning("Prefs: \"" + text + "\" stored under \"" + std::string(key) +
                 "\" names no member; using the default");
    return defaultValue;
  }

  // Stores the record's JSON text (its to_json, found by argument lookup).
  template <class T>
  static void SetObject(std::string_view key, const T& record) {
    std::string text;
    try {
      text = nlohmann::json(record).dump();
    } catch (const std::exception& e) {
      Log::Error("Prefs: cannot write the record for \"" + std::string(key) + "\": " + e.what());
      return;
    }
    SetString(key, text);
  }

  // The record read back from its JSON text (its from_json). Empty when the
  // key is missing (callers test HasKey first), and empty with an error when
  // the text does not parse into a T.
  template <class T>
  static std::optional<T> GetObject(std::string_view key) {
    if (!HasKey(key)) return std::nullopt;
    const std::string text = GetString(key);
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const std::exception& e) {
      Log::Error("Prefs: the record stored under \"" + std::string(key) + "\" cannot be read: " + e.what());
      return std::nullopt;
    }
  }

  // What is stored under a key, whatever its kind, for a caller that must
  // keep even a wrong value: text as is, a number as its digits, and a row
  // the store could not read at all (a blob, say) as its bytes. Empty when
  // the key is absent.
  struct StoredValue {
    enum class Kind { Text, Number, Unreadable };
    Kind kind = Kind::Text;
    std::string text;
    std::string what;  // for Number and Unreadable: what the key holds instead of text
  };
  static std::optional<StoredValue> Stored(std::string_view key);

  static bool HasKey(std::string_view key);
  // Deleting a missing key does nothing.
  static void DeleteKey(std::string_view key);
  // Writes every change to persistent storage; false (logged) when it failed.
  // While a Transaction is open the write is held back and this answers true:
  // the transaction's end makes the one write.
  static bool Save();

  // Changes that must land together or not at all (the player record and
  // the cash-out record after a redemption): every Save() asked for while
  // one is open is held back, and when the outermost one ends the changes
  // made meanwhile are written in one store commit. A kill before that end
  // loses them all together; none can land without the others.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };
  // Whether a Transaction is open (saves are being held back).
  static bool InTransaction();
};
