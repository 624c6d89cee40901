#pragma once
// A sprite atlas: one texture and its named frames.
//
// On disk an atlas is two files under the asset root:
//   atlases/<Atlas>.png   the packed image
//   atlases/<Atlas>.json  the frame index, frame name -> placement:
//     { "frames": { "spin_btn": { "x": 0, "y": 0, "w": 220, "h": 120,
//                                 "pivot": [0.5, 0.5], "border": [0, 0, 0, 0] }, ... } }
//   (a bare object of frames, without the "frames" wrapper, is read the same).
// x, y is the frame's top-left corner in pixels, y counted down from the top
// edge of the image; w, h its size. "pivot" is optional (fractions of the frame,
// default centre); "border" is optional, the nine-slice margins in pixels in
// the order left, bottom, right, top.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Texture.h"

namespace engine {

class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture);

  const std::string& name() const { return name_; }
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

  // The frame of that name, or null. Not logged: callers say in their own
  // words what was missing. A sprite keeps the texture alive on its own.
  std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;
  size_t SpriteCount() const { return sprites_.size(); }
  std::vector<std::string> SpriteNames() const;

  void AddSprite(Sprite sprite);

  // Builds an atlas from its frame index. A frame that is malformed or lies
  // outside the texture is left out and described in `problems`, one entry each.
  static std::shared_ptr<SpriteAtlas> FromFrameIndex(std::string name, std::shared_ptr<const Texture> texture,
                                                     const nlohmann::json& index, std::vector<std::string>& problems);

 private:
  std::string name_;
  std::shared_ptr<const Texture> texture_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace engine
