#include "engine/ui/SpriteReference.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "engine/assets/JoinedSpriteAddress.h"
#include "engine/core/JsonFields.h"

namespace engine {
namespace {
SpriteReference::Resolver& InstalledResolver() {
  static SpriteReference::Resolver resolver;
  return resolver;
}
}  // namespace

namespace {

// The one shared copy of an address, looked up in the set of all addresses
// seen (under a lock: references are also made while assets load).
const std::string& InternShared(std::string_view address) {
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

}  // namespace

const std::string& SpriteReference::InternAddress(std::string_view address) {
  if (address.empty()) {
    static const std::string& none = InternShared({});
    return none;
  }
  // Animations swap frames many times a second, each naming its address from
  // the same kept text (a frame list, a symbol's picture). The copies last
  // found are remembered by where that text lives; a hit still compares the
  // text itself, so text changed or freed in between only misses.
  struct Recent {
    const char* text;
    const std::string* interned;
  };
  static thread_local std::array<Recent, 64> recent{};
  const auto where = reinterpret_cast<std::uintptr_t>(address.data());
  Recent& slot = recent[static_cast<size_t>((where * 0x9E3779B97F4A7C15ull) >> 58)];
  if (slot.text == address.data() && std::string_view(*slot.interned) == address) return *slot.interned;
  const std::string& interned = InternShared(address);
  slot = {address.data(), &interned};
  return interned;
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

namespace {

// The file stem of a texture name, as std::filesystem::path::stem gives it
// ("atlases/Menu.png" -> "Menu", ".hidden" -> ".hidden"), without building a path.
std::string_view AtlasOf(std::string_view textureName) {
  const size_t slash = textureName.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? textureName : textureName.substr(slash + 1);
  if (file == "." || file == "..") return file;
  const size_t dot = file.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

// Calls `use` with "atlas/name" of the sprite (empty when unknown).
template <class Use>
decltype(auto) WithAddressOf(const Sprite& sprite, Use&& use) {
  if (!sprite.texture || sprite.texture->name.empty() || sprite.name.empty()) return use(std::string_view{});
  const std::string_view atlas = AtlasOf(sprite.texture->name);
  if (atlas.empty()) return use(std::string_view{});
  const JoinedSpriteAddress address(atlas, sprite.name);
  return use(address.view());
}

}  // namespace

std::string SpriteReference::AddressOf(const Sprite& sprite) {
  return WithAddressOf(sprite, [](std::string_view address) { return std::string(address); });
}

void SpriteReference::Set(std::shared_ptr<const Sprite> sprite, std::string_view address) {
  if (!sprite)
    address_ = &InternAddress({});
  else if (!address.empty())
    address_ = &InternAddress(address);
  else
    address_ = WithAddressOf(*sprite, [](std::string_view derived) { return &InternAddress(derived); });
  sprite_ = std::move(sprite);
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
