#pragma once
// A cache keyed by strings that drops its least recently used entries once
// either of its bounds (entry count, bytes) is passed. Not thread-safe.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

template <class V>
class LruCache {
 public:
  LruCache(size_t maxCount, size_t maxBytes) : maxCount_(maxCount), maxBytes_(maxBytes) {}

  // The entry, made the most recently used; null when absent.
  V* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }
  void Put(const std::string& key, V value, size_t bytes) {
    if (auto it = index_.find(key); it != index_.end()) {
      bytes_ -= it->second->bytes;
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.push_front({key, std::move(value), bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    Trim();
  }
  void SetLimits(size_t maxCount, size_t maxBytes) {
    maxCount_ = maxCount;
    maxBytes_ = maxBytes;
    Trim();
  }
  void Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
  }
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t bytes;
  };
  void Trim() {
    while (!entries_.empty() && (entries_.size() > maxCount_ || bytes_ > maxBytes_)) {
      bytes_ -= entries_.back().bytes;
      index_.erase(entries_.back().key);
      entries_.pop_back();
    }
  }
  size_t maxCount_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace engine
