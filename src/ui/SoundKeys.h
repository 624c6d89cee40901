#pragma once
// The names of the game's sounds and the two preference keys of the sound
// switches. A sound's name, with LoadPath put in front, is the address of its
// clip in the asset database (sounds/<name>.wav). Screens play further sounds
// by name ("draw_phone_get_fragment", "JackpotTrigger", ...); every such name
// is the address of a clip as well.

#include <string_view>

struct SoundKeys {
  static constexpr std::string_view LoadPath = "";

  static constexpr std::string_view SoundOnKey = "bingo_sound_on";
  static constexpr std::string_view MusicOnKey = "bingo_music_on";

  static constexpr std::string_view Button = "button";
  static constexpr std::string_view BGM = "bgm";
  static constexpr std::string_view TokenBegin = "token_begin";
  static constexpr std::string_view TokenEnd = "token_end";
  static constexpr std::string_view BigWin = "bigwin";
  static constexpr std::string_view WheelRoll = "Bonus_Wheel_Roll";
  static constexpr std::string_view LvUp = "levelup";
  static constexpr std::string_view MegaWin = "megawin";
  static constexpr std::string_view SuperWin = "superwin";
  static constexpr std::string_view Spin = "spin";
  static constexpr std::string_view SpinRoll = "spin_roll";
  static constexpr std::string_view BuyToken = "purchase_done";
};
