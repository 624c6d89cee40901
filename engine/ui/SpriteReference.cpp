#include "engine/ui/SpriteReference.h"

#include <filesystem>
#include <mutex>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {
namespace {
SpriteReference::Resolver& InstalledResolver() {
  static SpriteReference::Resolver resolver;
  return resolver;
}
}  // namespace

const std::string& SpriteReference::InternAddress(std::string_view address) {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Addresses name atlas frames, a set bounded by the game's art; nodes
  // never move, so the references stay valid for the life of the process.
  static std::mutex guard;
  static std::unordered_set<std::string, Hash, std::equal_to<>> addresses;
  std::lock_guard lock(guard);
  auto it = addresses.find(address);
  if (it == addresses.end()) it = addresses.emplace(address).first;
  return *it;
}

void SpriteReference::SetResolver(Resolver resolver) { InstalledResolver() = std::move(resolver); }

bool SpriteReference::HasResolver() { return static_cast<bool>(InstalledResolver()); }

std::shared_ptr<const Sprite> SpriteReference::Resolve(std::string_view address) {
  const Resolver& resolver = InstalledResolver();
  if (!resolver) return nullptr;
  const size_t slash = address.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= address.size()) return nullptr;
  return resolver(address.substr(0, slash), address.substr(slash + 1));
}

std::string SpriteReference::AddressOf(const Sprite& sprite) {
  if (!sprite.texture || sprite.texture->name.empty() || sprite.name.empty()) return {};
  const std::string atlas = std::filesystem::path(sprite.texture->name).stem().string();
  return atlas.empty() ? std::string{} : atlas + "/" + sprite.name;
}

void SpriteReference::Set(std::shared_ptr<const Sprite> sprite, std::string address) {
  if (address.empty() && sprite) address = AddressOf(*sprite);
  sprite_ = std::move(sprite);
  address_ = &InternAddress(sprite_ ? std::string_view(address) : std::string_view{});
}

bool SpriteReference::SetAddress(std::string_view address) {
  address_ = &InternAddress(address);
  sprite_ = address.empty() ? nullptr : Resolve(address);
  return address.empty() || sprite_ || !HasResolver();
}

void SpriteReference::ResolvePending() {
  if (!sprite_ && !address_->empty()) sprite_ = Resolve(*address_);
}

void SpriteReference::Read(const nlohmann::json& props, std::string_view key, PropertyErrors& errors) {
  JsonFields f(props, errors);
  std::string address;
  if (!f.Read(key, address)) return;
  if (!SetAddress(address)) f.Fail(key, "no sprite at \"" + address + "\"");
}

void SpriteReference::Write(nlohmann::json& props, std::string_view key) const {
  if (!address_->empty()) props[std::string(key)] = *address_;
}

}  // namespace engine
