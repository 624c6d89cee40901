/*
 * Reads the language file's JSON into blocks of texts, one block per language entry. Parse first
 * streams the text through CleanFileReader, a small state machine that fills the data directly and
 * gives up at the first irregularity. Only then is a JSON tree built, from which ReadBlock and
 * ReadValue keep what they can and describe the rest in `problems`. Both ways must accept the same
 * regular files with the same result, so a change to the format belongs in both.
 */
#include "config/LanguageData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A member named by its name text or by its number, as the editor wrote it.
template <class E>
std::optional<E> ReadMember(const json& node, std::optional<E> (*parseName)(std::string_view), int count) {
  if (node.is_string()) return parseName(node.get_ref<const std::string&>());
  if (node.is_number_integer()) {
    const auto number = node.get<long long>();
    // The range is checked before the cast, so the enum never holds a number without a member.
    if (number >= 0 && number < count) return static_cast<E>(number);
  }
  return std::nullopt;
}

// Gives ParseEnum the exact function signature that ReadMember takes as a pointer.
std::optional<LanguageEnum> ParseLanguageName(std::string_view name) { return ParseEnum<LanguageEnum>(name); }

// A member read in place (the language file is large: no copies); null when absent.
const json& MemberInPlace(const json& object, const char* name) {
  // One shared null lets an absent member be returned by reference too. Otherwise the result
  // refers into `object` and must not outlive it.
  static const json absent;
  auto it = object.find(name);
  return it == object.end() ? absent : *it;
}

std::string Shown(const json& node) { return node.is_null() ? "nothing" : node.dump(); }

// A bad entry costs only itself: one problem is noted, nothing is returned, and the caller goes on
// with the next entry.
std::optional<LanguageValue> ReadValue(const json& node, const std::string& where, std::vector<std::string>& problems) {
  if (!node.is_object()) {
    problems.push_back(where + ": an entry is not an object");
    return std::nullopt;
  }
  const json& key = MemberInPlace(node, "languageEnum");
  const auto parsedKey = ReadMember<LanguageKey>(key, &ParseLanguageKey, kLanguageKeyCount);
  if (!parsedKey) {
    problems.push_back(where + ": " + Shown(key) + " is not a text key");
    return std::nullopt;
  }
  LanguageValue value;
  value.languageEnum = *parsedKey;
  const std::string keyName(LanguageKeyName(*parsedKey));
  const json& text = MemberInPlace(node, "value");
  if (!text.is_string()) {
    problems.push_back(where + " key " + keyName + ": the value is not a text");
    return std::nullopt;
  }
  value.value = text.get<std::string>();
  const json& editorName = MemberInPlace(node, "languageEnumName");
  // The editor's name is optional, so its absence or a wrong type is not reported.
  if (editorName.is_string()) value.languageEnumName = editorName.get<std::string>();
  return value;
}

std::optional<LanguageType> ReadBlock(const json& node, size_t position, std::vector<std::string>& problems) {
  // Positions count from 0 in the code but from 1 in the messages.
  const std::string where = "language block " + std::to_string(position + 1);
  if (!node.is_object()) {
    problems.push_back(where + " is not an object");
    return std::nullopt;
  }
  const json& language = MemberInPlace(node, "languageTypeEnum");
  const auto parsedLanguage = ReadMember<LanguageEnum>(language, &ParseLanguageName, kLanguageCount);
  if (!parsedLanguage) {
    problems.push_back(where + ": " + Shown(language) + " is not a language");
    return std::nullopt;
  }
  LanguageType block;
  block.languageTypeEnum = *parsedLanguage;
  const std::string label = std::string(EnumName(*parsedLanguage));
  const json& name = MemberInPlace(node, "languageTypeName");
  if (name.is_string()) block.languageTypeName = name.get<std::string>();
  const json& values = MemberInPlace(node, "allValue");
  if (!values.is_array()) {
    problems.push_back(label + " (" + where + "): \"allValue\" is not a list; the language has no texts");
    // The block is still returned here, so the language exists without texts; the earlier failures
    // drop the block.
    return block;
  }
  for (const json& entry : values) {
    if (auto value = ReadValue(entry, label, problems)) block.allValue.push_back(std::move(*value));
  }
  return block;
}

// Reads the file as it streams by, straight into the data, without building
// its JSON tree first: the shipped file holds every language's texts and is
// read at the first language choice of every start. It accepts only a file
// in which every block and entry reads, each member once and of its type;
// at anything else it stops, and the tree-based reading below (which
// describes every fault) reads the text instead.
class CleanFileReader final : public nlohmann::json_sax<json> {
 public:
  LanguageData data;

  // Returning false from a handler stops the whole streaming parse. Null, booleans, fractions and
  // binary values have no place in the format.
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  // The parser reports non-negative whole numbers as unsigned, so what arrives here is negative
  // and Number refuses it.
  bool number_integer(number_integer_t number) override { return Number(number); }
  bool number_unsigned(number_unsigned_t number) override {
    // Checked before the conversion, so a huge unsigned value cannot wrap to a negative one.
    return number <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()) &&
           Number(static_cast<long long>(number));
  }
  bool number_float(number_float_t, const string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }

  bool string(string_t& text) override {
    // mMember was set by the last key() call, and tells which field the text belongs to. A bare
    // string inside a list finds no text member there and is refused.
    switch (mMember) {
      case Member::TypeName:
        Block().languageTypeName = std::move(text);
        return true;
      case Member::TypeEnum:
        if (auto language = ParseLanguageName(text)) return Language(*language);
        return false;
      case Member::KeyName:
        Entry().languageEnumName = std::move(text);
        return true;
      case Member::Key:
        if (auto key = ParseLanguageKey(text)) return Key(*key);
        return false;
      case Member::Value:
        Entry().value = std::move(text);
        return true;
      default:
        return false;
    }
  }

  bool start_object(std::size_t) override {
    // An object may open only as the root or as an element of one of the two lists; as a member's
    // value it stops the reading.
    switch (mPlace) {
      case Place::Start:
        mPlace = Place::Root;
        return true;
      case Place::Blocks:
        // The new block is appended first because Block() means the last one in the list. Its seen
        // bits start again from zero.
        data.language.emplace_back();
        mPlace = Place::Block;
        mBlockSeen = 0;
        return true;
      case Place::Entries:
        Block().allValue.emplace_back();
        mPlace = Place::Entry;
        mEntrySeen = 0;
        return true;
      default:
        return false;
    }
  }

  bool key(string_t& name) override {
    if (mPlace == Place::Root) {
      mMember = name == "language" && !mSawLanguage ? Member::Language : Member::None;
    } else if (mPlace == Place::Block) {
      mMember = name == "languageTypeName"   ? Member::TypeName
                : name == "languageTypeEnum" ? Member::TypeEnum
                : name == "allValue"         ? Member::Values
                                             : Member::None;
    } else if (mPlace == Place::Entry) {
      mMember = name == "languageEnumName" ? Member::KeyName
                : name == "languageEnum"   ? Member::Key
                : name == "value"          ? Member::Value
                                           : Member::None;
    } else {
      return false;
    }
    // The root's "language" bit also lands in mBlockSeen, but the first block clears it. That is
    // why a repeated "language" is caught through mSawLanguage instead.
    unsigned& seen = mPlace == Place::Entry ? mEntrySeen : mBlockSeen;
    if (mMember == Member::None || (seen & Bit(mMember))) return false;  // unknown or repeated
    seen |= Bit(mMember);
    return true;
  }

  bool end_object() override {
    // Without this reset, a bare string following an entry in its list could still count as
    // "value" and overwrite that entry's text.
    mMember = Member::None;
    switch (mPlace) {
      case Place::Root:
        mPlace = Place::Done;
        return mSawLanguage;
      case Place::Block:
        mPlace = Place::Blocks;
        // Only the number or name of the language and its list are required; languageTypeName may
        // be missing, as in ReadBlock.
        return (mBlockSeen & Bit(Member::TypeEnum)) && (mBlockSeen & Bit(Member::Values));
      case Place::Entry:
        mPlace = Place::Entries;
        return (mEntrySeen & Bit(Member::Key)) && (mEntrySeen & Bit(Member::Value));
      default:
        return false;
    }
  }

  bool start_array(std::size_t) override {
    // Place and member are both tested, so a list nested directly in another list is refused.
    if (mPlace == Place::Root && mMember == Member::Language) {
      mSawLanguage = true;
      mPlace = Place::Blocks;
      return true;
    }
    if (mPlace == Place::Block && mMember == Member::Values) {
      mPlace = Place::Entries;
      return true;
    }
    return false;
  }

  bool end_array() override {
    if (mPlace == Place::Blocks) {
      mPlace = Place::Root;
    } else if (mPlace == Place::Entries) {
      mPlace = Place::Block;
    } else {
      return false;
    }
    // Until the next key arrives, no value may be taken for a member of the object just returned
    // to.
    mMember = Member::None;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Place { Start, Root, Blocks, Block, Entries, Entry, Done };
  enum class Member { None, Language, TypeName, TypeEnum, Values, KeyName, Key, Value };
  // TypeEnum is 3 and Values is 4, so their bits are 8 and 16; a block with just these two has
  // mBlockSeen at 24.
  static unsigned Bit(Member member) { return 1u << static_cast<unsigned>(member); }

  // Valid only after start_object has appended an element. The member values that lead here are
  // set only inside a block or entry, which ensures that.
  LanguageType& Block() { return data.language.back(); }
  LanguageValue& Entry() { return Block().allValue.back(); }

  bool Number(long long number) {
    // The same number means a language or a text key depending on the member, and each has its own
    // upper limit.
    if (mMember == Member::TypeEnum && number >= 0 && number < kLanguageCount)
      return Language(static_cast<LanguageEnum>(number));
    if (mMember == Member::Key && number >= 0 && number < kLanguageKeyCount)
      return Key(static_cast<LanguageKey>(number));
    return false;
  }
  bool Language(LanguageEnum language) {
    Block().languageTypeEnum = language;
    return true;
  }
  bool Key(LanguageKey key) {
    Entry().languageEnum = key;
    return true;
  }

  Place mPlace = Place::Start;
  Member mMember = Member::None;
  // The members met in the block and in the entry being read.
  unsigned mBlockSeen = 0;
  unsigned mEntrySeen = 0;
  bool mSawLanguage = false;
};

}  // namespace

std::optional<LanguageData> LanguageData::Parse(std::string_view text, std::vector<std::string>& problems) {
  CleanFileReader reader;
  // On failure the half-filled reader data is dropped and nothing has been added to `problems`, so
  // the tree reading starts afresh.
  if (json::sax_parse(text, &reader)) return std::move(reader.data);
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    problems.push_back("the text is not JSON");
    return std::nullopt;
  }
  // The order matters: operator[] on a const tree must not be asked for a missing key, so contains
  // comes first.
  if (!root.is_object() || !root.contains("language") || !root["language"].is_array()) {
    problems.push_back("there is no \"language\" list");
    return std::nullopt;
  }
  LanguageData data;
  const json& blocks = root["language"];
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Two blocks of the same language are both kept, in file order, as in the streaming way.
    if (auto block = ReadBlock(blocks[i], i, problems)) data.language.push_back(std::move(*block));
  }
  // Data is returned even when blocks were dropped, down to an empty list, so a caller must look
  // at `problems` to learn of losses.
  return data;
}
