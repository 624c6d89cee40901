#pragma once
// Synthesizes the game's sounds from their manifest recipes into 16-bit mono
// PCM WAV files at 44.1 kHz. A sound is `seconds` long to the frame and is the
// mix of its voices:
//
//   { "wave": "sine" | "triangle" | "square" | "saw" | "noise",
//     "at": start (s), "dur": held length (s), "vol": 0..1,
//     "freq": Hz or [from, to] (a glide over the held length),
//     "env": [attack s, decay s, sustain level, release s],
//     "ring": s (an exponential fade, for bells and plucks),
//     "partials": [[ratio, level], ...] (extra sine partials, bells and brass),
//     "vibrato": [Hz, semitones], "lowpass": Hz, "highpass": Hz (noise colour),
//     "repeat": n, "every": s (the voice again every s seconds),
//     "notes": "C5 E5 G5:2 - C4+E4+G4", "step": s, "gate": 0..1 (a melody:
//              one note a step, ":k" holds it k steps, "-" rests, "+" stacks a chord) }
//
// The mix is scaled so that its loudest moment reaches "level" (default 0.7 of
// full scale). The same recipe gives the same bytes on every run: noise comes from a
// generator seeded by the sound's name.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tool::art {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // The samples of the sound, exactly round(seconds * 44100) of them. Recipe
  // fields that cannot be used are described in `problems`.
  static std::vector<std::int16_t> Render(const std::string& name, double seconds, const nlohmann::json& recipe,
                                          std::vector<std::string>& problems);
  // A complete RIFF/WAVE file of 16-bit mono PCM.
  static std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples);

  // Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when it is not one.
  static double NoteFrequency(const std::string& note);
};

}  // namespace tool::art
