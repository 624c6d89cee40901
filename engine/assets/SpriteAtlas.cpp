/*
 * Builds a table of named sprites over one texture from a JSON frame index, and looks sprites up
 * by name. FromFrameIndex passes each entry through ReadFrame and adds those that are usable; a
 * bad frame leaves a message in `problems` and the rest still load. Only the texture's width and
 * height are consulted here, not its pixels.
 */
#include "engine/assets/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

void SpriteAtlas::AddSprite(Sprite sprite) {
  // The name is copied out first because the sprite, name included, is moved into its shared
  // object on the next line. A sprite of the same name is replaced in the table, while holders of
  // the old pointer keep theirs.
  std::string key = sprite.name;
  sprites_[std::move(key)] = std::make_shared<const Sprite>(std::move(sprite));
}

namespace {

// One frame entry; false when it cannot be used.
bool ReadFrame(const std::string& name, const nlohmann::json& entry, const Texture& texture, Sprite& sprite,
               std::vector<std::string>& problems) {
  auto problem = [&](const std::string& what) { problems.push_back("frame \"" + name + "\": " + what); };
  if (!entry.is_object()) {
    problem("expected an object, found " + entry.dump());
    return false;
  }
  PropertyErrors errors;
  JsonFields f(entry, errors);
  int x = 0, y = 0, w = 0, h = 0;
  // The single & is deliberate: && would stop at the first failed read, and the later fields would
  // go unreported.
  const bool placed = f.Read("x", x) & f.Read("y", y) & f.Read("w", w) & f.Read("h", h);
  f.Read("pivot", sprite.pivot);
  if (const nlohmann::json* border = f.Find("border")) {
    bool ok = border->is_array() && border->size() == 4;
    // Once `ok` is false the loop ends, so a wrong type or size is never indexed.
    for (size_t i = 0; ok && i < 4; ++i) ok = (*border)[i].is_number() && (*border)[i].get<float>() >= 0;
    if (ok)
      for (size_t i = 0; i < 4; ++i) sprite.border[i] = (*border)[i].get<float>();
    else
      f.Fail("border", "expected [left, bottom, right, top] in pixels, found " + border->dump());
  }
  f.ReportUnknown({"x", "y", "w", "h", "pivot", "border"});
  // Problems with pivot, border or unknown fields are reported but don't reject the frame; only
  // the placement decides that.
  for (const auto& item : errors.Items()) problem(item);
  if (!placed) {
    if (errors.Empty()) problem("needs integer x, y, w and h");
    return false;
  }
  // A region may touch the far edges: x 96 with w 32 fits a texture 128 wide, x 97 does not.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > texture.width || y + h > texture.height) {
    problem("region " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
            std::to_string(h) + " is not inside the " + std::to_string(texture.width) + "x" +
            std::to_string(texture.height) + " texture");
    return false;
  }
  sprite.name = name;
  sprite.region = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFrameIndex(std::string name, std::shared_ptr<const Texture> texture,
                                                         const nlohmann::json& index,
                                                         std::vector<std::string>& problems) {
  // The texture is copied rather than moved, as every sprite below needs it too; it must not be
  // null once there are frames to read.
  auto atlas = std::make_shared<SpriteAtlas>(std::move(name), texture);
  const nlohmann::json* frames = &index;
  // Two layouts are accepted: frames under a "frames" key, or the index itself as the object of
  // frames.
  if (index.is_object()) {
    auto it = index.find("frames");
    if (it != index.end() && it->is_object()) frames = &*it;
  }
  if (!frames->is_object()) {
    problems.push_back("the frame index is not an object of frames");
    // The caller gets an empty atlas here, not null, so failure shows only in `problems`.
    return atlas;
  }
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    Sprite sprite;
    sprite.texture = texture;
    if (ReadFrame(it.key(), it.value(), *texture, sprite, problems)) atlas->AddSprite(std::move(sprite));
  }
  return atlas;
}

}  // namespace engine
