#pragma once
// The numbered frames "<prefix>1" .. "<prefix>N" of one atlas, for the short
// animations that swap their picture many times a second (tap bursts, the
// win light). The names and full addresses are made once; the sprites found
// are kept for as long as the sprite caches hold them unchanged, and a frame
// not found is asked for (and reported) again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

class SpriteFrameStrip {
 public:
  SpriteFrameStrip(std::string_view atlas, std::string_view prefix, int frames);

  int FrameCount() const { return static_cast<int>(names_.size()); }
  // Frame 1 .. FrameCount(): the sprite, null when the atlas lacks it.
  const std::shared_ptr<const engine::Sprite>& Sprite(int frame);
  // Frame 1 .. FrameCount(): "<atlas>/<prefix><frame>".
  const std::string& Address(int frame) const { return addresses_[Slot(frame)]; }

 private:
  static size_t Slot(int frame) { return static_cast<size_t>(frame - 1); }

  std::string atlas_;
  std::vector<std::string> names_;
  std::vector<std::string> addresses_;
  std::vector<std::shared_ptr<const engine::Sprite>> found_;
  std::uint64_t generation_ = 0;
};
