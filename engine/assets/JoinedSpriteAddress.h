#pragma once
// "atlas/sprite", composed without a heap allocation for the usual short
// names: sprites are looked up every frame of an animation. Not copyable, as
// its view points into itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JoinedSpriteAddress {
 public:
  JoinedSpriteAddress(std::string_view atlas, std::string_view sprite) {
    const size_t length = atlas.size() + 1 + sprite.size();
    char* text = mOnStack;
    if (length > sizeof mOnStack) {
      mOnHeap.resize(length);
      text = mOnHeap.data();
    }
    atlas.copy(text, atlas.size());
    text[atlas.size()] = '/';
    sprite.copy(text + atlas.size() + 1, sprite.size());
    mView = std::string_view(text, length);
  }
  JoinedSpriteAddress(const JoinedSpriteAddress&) = delete;
  JoinedSpriteAddress& operator=(const JoinedSpriteAddress&) = delete;

  std::string_view view() const { return mView; }

 private:
  char mOnStack[128];
  std::string mOnHeap;
  std::string_view mView;
};

}  // namespace engine
