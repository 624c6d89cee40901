#include "engine/ui/SpriteReference.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {
namespace {
SpriteReference::Resolver& InstalledResolver() {
  static SpriteReference::Resolver resolver;
  return resolver;
}
}  // namespace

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
  address_ = sprite_ ? std::move(address) : std::string{};
}

bool SpriteReference::SetAddress(std::string address) {
  address_ = std::move(address);
  sprite_ = address_.empty() ? nullptr : Resolve(address_);
  return address_.empty() || sprite_ || !HasResolver();
}

void SpriteReference::ResolvePending() {
  if (!sprite_ && !address_.empty()) sprite_ = Resolve(address_);
}

void SpriteReference::Read(const nlohmann::json& props, std::string_view key, PropertyErrors& errors) {
  JsonFields f(props, errors);
  std::string address;
  if (!f.Read(key, address)) return;
  if (!SetAddress(address)) f.Fail(key, "no sprite at \"" + address + "\"");
}

void SpriteReference::Write(nlohmann::json& props, std::string_view key) const {
  if (!address_.empty()) props[std::string(key)] = address_;
}

}  // namespace engine
