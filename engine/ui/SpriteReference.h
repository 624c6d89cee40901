#pragma once
// A sprite held by a component together with its address ("atlas/name"), so
// that templates can name it and copies of a live object keep it.
//
// Names become sprites through one resolver that the asset database installs
// at start-up (Image::SetSpriteResolver forwards here). Without a resolver an
// address is kept as text and the sprite stays empty; with one, an address it
// cannot resolve is reported as a template error.
//
// A sprite set from code without an address gets one derived from its atlas
// texture: the texture's file stem is taken as the atlas name (so a texture
// named "atlases/Menu.png" or "Menu" with a frame "spin_btn" gives
// "Menu/spin_btn"). That is what lets a copy of an element whose sprite was
// swapped at run time show the same sprite.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"

namespace engine {

class SpriteReference {
 public:
  using Resolver = std::function<std::shared_ptr<const Sprite>(std::string_view atlas, std::string_view sprite)>;

  static void SetResolver(Resolver resolver);
  static bool HasResolver();
  // The sprite at "atlas/name", or null (no resolver, malformed address, missing sprite).
  static std::shared_ptr<const Sprite> Resolve(std::string_view address);
  // "atlas/name" from the sprite's texture and frame name; empty when unknown.
  static std::string AddressOf(const Sprite& sprite);

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  const std::string& address() const { return *address_; }

  // Replaces the sprite; an empty address is derived from the sprite. Once
  // an address has been seen, setting it again allocates nothing.
  void Set(std::shared_ptr<const Sprite> sprite, std::string_view address = {});
  // Resolves the address (an empty one clears the sprite); false when a
  // resolver is installed and the address leads nowhere.
  bool SetAddress(std::string_view address);

  // Resolves a kept address that found no sprite yet (read before the
  // resolver was installed); components call it when they wake.
  void ResolvePending();

  // Template field: reads a text address under `key`; reports a malformed
  // value or, with a resolver installed, an address that leads nowhere.
  void Read(const nlohmann::json& props, std::string_view key, PropertyErrors& errors);
  void Write(nlohmann::json& props, std::string_view key) const;

 private:
  // The one shared copy of an address (see InternAddress): the same
  // addresses come back again and again, so changing one never allocates
  // after its first use anywhere.
  static const std::string& InternAddress(std::string_view address);

  std::shared_ptr<const Sprite> sprite_;
  const std::string* address_ = &InternAddress({});
};

}  // namespace engine
