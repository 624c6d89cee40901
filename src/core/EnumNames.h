#pragma once
// Member names of the game's enumerations, for the places that store or send
// a member as its name (preferences, analytics texts, table cells).
//
// An enumeration opts in by specialising EnumNames next to its declaration:
//
//   template <>
//   struct EnumNames<GuideKind> {
//     static constexpr EnumMember<GuideKind> Members[] = {
//         {GuideKind::Cashout_Cash, "Cashout_Cash"}, ...};
//   };
//
// Names are matched exactly (case-sensitive), as the game's texts expect.

#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

// Primary template left undefined: only enumerations that list their members
// have names.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Members; };

// The member's name; empty for a value that is not a listed member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& member : EnumNames<E>::Members)
    if (member.value == value) return member.name;
  return {};
}

// The member with exactly this name, or nothing.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& member : EnumNames<E>::Members)
    if (member.name == name) return member.value;
  return std::nullopt;
}
