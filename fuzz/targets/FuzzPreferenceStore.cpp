// The preference store's values: the input is a list of operations (set an
// int, a float or a text under a key, delete, save, reopen the file), run
// against the store and against a plain map. After every reopen the store
// must hold exactly what the last save held: keys and values of any bytes
// (zero bytes, broken UTF-8, the empty key) come back as they went in.

#include <cmath>
#include <cstring>
#include <map>
#include <variant>

#include "FuzzSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using Value = engine::PreferenceStore::Value;

std::filesystem::path StoreFile() {
  static const std::filesystem::path file = fuzz::ScratchDir("prefs") / "prefs.sqlite";
  return file;
}

// Reads the input front to back; past the end everything reads as zero.
class Reader {
 public:
  Reader(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Text() {
    const size_t n = std::min<size_t>(Byte(), size_ - std::min(pos_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return text;
  }
  template <class T>
  T Raw() {
    T value{};
    std::uint8_t bytes[sizeof(T)] = {};
    for (auto& b : bytes) b = Byte();
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

 private:
  const std::uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool SameValue(const Value& stored, const Value& expected) {
  if (stored.index() != expected.index()) return false;
  if (const float* f = std::get_if<float>(&expected)) {
    const float s = std::get<float>(stored);
    return std::isnan(*f) ? std::isnan(s) : s == *f;
  }
  return stored == expected;
}

void CheckHolds(const engine::PreferenceStore& store, const std::map<std::string, Value>& saved) {
  fuzz::Check(store.AllKeys().size() == saved.size(), "the reopened store holds another number of keys");
  for (const auto& [key, value] : saved) {
    const Value* stored = store.Find(key);
    fuzz::Check(stored != nullptr, "a saved key is missing after reopening");
    fuzz::Check(SameValue(*stored, value), "a saved value changed after reopening");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::filesystem::remove(StoreFile());
  Reader in(data, size);
  auto store = std::make_unique<engine::PreferenceStore>(StoreFile());
  std::map<std::string, Value> current, saved;
  for (int step = 0; step < 64 && !in.Done(); ++step) {
    switch (in.Byte() % 6) {
      case 0: {
        std::string key = in.Text();
        const int value = in.Raw<int>();
        store->SetInt(key, value);
        current[key] = value;
        break;
      }
      case 1: {
        std::string key = in.Text();
        const float value = in.Raw<float>();
        store->SetFloat(key, value);
        current[key] = value;
        break;
      }
      case 2: {
        std::string key = in.Text();
        std::string value = in.Text();
        store->SetString(key, value);
        current[key] = value;
        break;
      }
      case 3: {
        const std::string key = in.Text();
        store->Delete(key);
        current.erase(key);
        break;
      }
      case 4:
        fuzz::Check(store->Save(), "a save failed");
        saved = current;
        break;
      case 5:
        // Unsaved changes are dropped, as a kill would drop them.
        store.reset();
        store = std::make_unique<engine::PreferenceStore>(StoreFile());
        CheckHolds(*store, saved);
        current = saved;
        break;
    }
    // The cache always answers with what was set last.
    for (const auto& [key, value] : current) {
      const Value* held = store->Find(key);
      fuzz::Check(held && SameValue(*held, value), "the store does not answer what was set");
    }
  }
  return 0;
}
