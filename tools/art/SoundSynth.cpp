/*
 * Turns a JSON recipe into mono 16-bit samples and wraps samples as a WAV file. For each voice,
 * Render reads the settings, lets NotesOf expand the score into timed notes, and adds every note,
 * shaped by Envelope, into one mix of doubles; only the finished mix is scaled and rounded. Many
 * faults in a recipe are added to `problems` while rendering goes on, so the caller has to look at
 * that list and not only at the samples. Noise is seeded from the names, so a recipe renders the
 * same each time.
 */
#include "tools/art/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tool::art {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

// FNV-1a hash, used as a seed. Zero is replaced by 1 because the xorshift in Noise would stay at
// zero for good.
std::uint32_t Fnv(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h ? h : 1u;
}

// Xorshift generator. Dividing by half the largest 32-bit value maps the states 1..4294967295 to
// the range from just above -1 up to 1.
struct Noise {
  std::uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

// One note to play: when, how long it is held, its pitch (or glide).
struct Note {
  double at = 0, held = 0, from = 0, to = 0;
};

// Loudness at `t` seconds after the note's start. With env 0.005, 0.05, 0.7, 0.05 and 0.1 held, t
// = 0.03 is halfway through the decay and gives 1 - 0.3 * 0.5 = 0.85; t = 0.125 is halfway through
// the release and gives 0.7 * 0.5 = 0.35.
double Envelope(double t, double held, const double env[4], double ring) {
  const double attack = env[0], decay = env[1], sustain = env[2], release = env[3];
  double level;
  if (t < attack) level = attack > 0 ? t / attack : 1.0;
  else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (decay > 0 ? (t - attack) / decay : 1.0);
  else level = sustain;
  if (t > held) {
    // Release from wherever the level stood when the note let go.
    double atHeld;
    // A note may let go before its attack is over: held 0.002 of a 0.005 attack, it fades from
    // 0.4, without a jump to the sustain level.
    if (held < attack) atHeld = attack > 0 ? held / attack : 1.0;
    else if (held < attack + decay) atHeld = 1.0 - (1.0 - sustain) * (decay > 0 ? (held - attack) / decay : 1.0);
    else atHeld = sustain;
    level = release > 0 ? atHeld * std::max(0.0, 1.0 - (t - held) / release) : 0.0;
  }
  // Extra decay counted from the note's start, to about 37% after `ring` seconds.
  if (ring > 0) level *= std::exp(-t / ring);
  return level;
}

// `phase` counts cycles, not radians, and only its fraction matters, so callers may let it grow.
// The triangle runs from -1 at 0 through 0 at 0.25 to 1 at 0.5. An unknown name sounds as a sine.
double Wave(const std::string& wave, double phase) {
  const double p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5 ? 0.7 : -0.7;
  if (wave == "saw") return (2.0 * p - 1.0) * 0.8;
  if (wave == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
  return std::sin(kTwoPi * p);
}

// Expands a voice into notes, from "notes" if present, else from "freq". With step 0.25 and gate
// 0.85, "C4:2 - E4" holds C4 for 0.425 s from 0, rests from 0.5, and starts E4 at 0.75. Notes
// joined by "+" start together.
std::vector<Note> NotesOf(const json& voice, const std::string& where, std::vector<std::string>& problems) {
  std::vector<Note> notes;
  const double at = voice.value("at", 0.0);
  if (voice.contains("notes")) {
    const double step = voice.value("step", 0.25);
    const double gate = voice.value("gate", 0.85);
    std::istringstream words(voice.at("notes").get<std::string>());
    std::string word;
    double t = at;
    while (words >> word) {
      double steps = 1.0;
      if (const size_t colon = word.find(':'); colon != std::string::npos) {
        steps = std::atof(word.c_str() + colon + 1);
        word.resize(colon);
      }
      if (word != "-") {
        std::istringstream chord(word);
        std::string part;
        while (std::getline(chord, part, '+')) {
          const double f = SoundSynth::NoteFrequency(part);
          if (f <= 0) problems.push_back(where + ": \"" + part + "\" is not a note");
          else notes.push_back({t, step * steps * gate, f, f});
        }
      }
      // Time moves on for rests and unreadable notes too, so the words after them keep their
      // place.
      t += step * steps;
    }
  } else {
    Note n;
    n.at = at;
    n.held = voice.value("dur", 0.1);
    const json& f = voice.contains("freq") ? voice.at("freq") : json(440.0);
    if (f.is_array() && f.size() == 2) {
      n.from = f[0].get<double>();
      n.to = f[1].get<double>();
    } else if (f.is_number()) {
      n.from = n.to = f.get<double>();
    } else {
      problems.push_back(where + ": \"freq\" must be Hz or [from, to]");
    }
    notes.push_back(n);
  }
  // Repeats of the whole voice.
  const int repeat = std::max(1, voice.value("repeat", 1));
  const double every = voice.value("every", 0.0);
  std::vector<Note> all;
  for (int r = 0; r < repeat; ++r)
    for (Note n : notes) {
      n.at += r * every;
      all.push_back(n);
    }
  return all;
}

}  // namespace

double SoundSynth::NoteFrequency(const std::string& note) {
  // Semitones above C, since octave numbers change at C and not at A.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') semitone += 1, ++i;
  else if (note[i] == 'b') semitone -= 1, ++i;
  if (i >= note.size()) return 0;
  char* end = nullptr;
  const long octave = std::strtol(note.c_str() + i, &end, 10);
  if (!end || *end != '\0') return 0;
  // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference; Bb3 gives 48 + 10 = 58, about 233 Hz.
  const int midi = static_cast<int>(12 * (octave + 1)) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::int16_t> SoundSynth::Render(const std::string& name, double seconds, const json& recipe,
                                             std::vector<std::string>& problems) {
  const size_t frames = static_cast<size_t>(std::llround(seconds * kSampleRate));
  std::vector<double> mix(frames, 0.0);
  const json voices = recipe.value("voices", json::array());
  if (!voices.is_array() || voices.empty()) problems.push_back("sound \"" + name + "\": has no voices");
  for (size_t v = 0; v < voices.size(); ++v) {
    const json& voice = voices[v];
    const std::string where = "sound \"" + name + "\", voice " + std::to_string(v + 1);
    if (!voice.is_object()) {
      problems.push_back(where + ": a voice must be an object");
      continue;
    }
    const std::string wave = voice.value("wave", std::string("sine"));
    if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "saw" && wave != "noise")
      problems.push_back(where + ": unknown wave \"" + wave + "\"");
    const double vol = voice.value("vol", 0.5);
    double env[4] = {0.005, 0.05, 0.7, 0.05};
    if (voice.contains("env")) {
      const json& e = voice.at("env");
      if (e.is_array() && e.size() == 4)
        for (int k = 0; k < 4; ++k) env[k] = e[k].get<double>();
      else
        problems.push_back(where + ": \"env\" must be [attack, decay, sustain, release]");
    }
    const double ring = voice.value("ring", 0.0);
    // Pairs of frequency ratio and amplitude. The fundamental comes first and is the one that
    // takes the voice's wave; the added ones are sines.
    std::vector<std::pair<double, double>> partials{{1.0, 1.0}};
    if (voice.contains("partials"))
      for (const json& p : voice.at("partials"))
        if (p.is_array() && p.size() == 2) partials.push_back({p[0].get<double>(), p[1].get<double>()});
    double vibRate = 0, vibDepth = 0;
    if (voice.contains("vibrato") && voice.at("vibrato").is_array() && voice.at("vibrato").size() == 2) {
      vibRate = voice.at("vibrato")[0].get<double>();
      vibDepth = voice.at("vibrato")[1].get<double>();
    }
    // Cutoffs in Hz, applied to noise voices only. A low-pass factor of 1 lets the input through
    // unchanged.
    const double lowpass = voice.value("lowpass", 0.0), highpass = voice.value("highpass", 0.0);
    const double lpA = lowpass > 0 ? 1.0 - std::exp(-kTwoPi * lowpass / kSampleRate) : 1.0;
    const double hpA = highpass > 0 ? 1.0 - std::exp(-kTwoPi * highpass / kSampleRate) : 0.0;
    // The voice's index is part of the seed, so two noise voices of one sound differ. Its notes
    // draw on one running generator, so repeated hits differ as well.
    Noise noise{Fnv(name + "#" + std::to_string(v))};

    for (const Note& note : NotesOf(voice, where, problems)) {
      const size_t first = static_cast<size_t>(std::max(0.0, std::round(note.at * kSampleRate)));
      // The release comes after the held part, so the note needs that much more time to fade out.
      const double length = note.held + env[3];
      const size_t count = static_cast<size_t>(std::ceil(length * kSampleRate));
      std::vector<double> phase(partials.size(), 0.0);
      double low = 0, lowForHigh = 0;
      for (size_t i = 0; i < count && first + i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double level = Envelope(t, note.held, env, ring);
        double sample;
        if (wave == "noise") {
          double x = noise.Next();
          low += lpA * (x - low);
          x = low;
          lowForHigh += hpA * (x - lowForHigh);
          sample = highpass > 0 ? x - lowForHigh : x;
        } else {
          // Exponential glide across the held part, so pitch moves evenly to the ear.
          const double g = note.held > 0 ? std::min(1.0, t / note.held) : 1.0;
          // From 200 to 800 Hz the halfway pitch is 400. The ratio needs two positive ends;
          // otherwise the pitch stays at `from`.
          double f = note.from > 0 && note.to > 0 ? note.from * std::pow(note.to / note.from, g) : note.from;
          if (vibRate > 0) f *= std::pow(2.0, vibDepth * std::sin(kTwoPi * vibRate * t) / 12.0);
          sample = 0;
          double norm = 0;
          for (size_t k = 0; k < partials.size(); ++k) {
            // Phase is summed sample by sample instead of computed as f * t, which would jump
            // whenever a glide or vibrato changes f.
            phase[k] += f * partials[k].first / kSampleRate;
            sample += (k == 0 ? Wave(wave, phase[k]) : std::sin(kTwoPi * phase[k])) * partials[k].second;
            norm += partials[k].second;
          }
          // Amplitudes of 1, 0.5 and 0.5 sum to 2 and are halved, so added partials change the
          // timbre without piling up loudness.
          sample /= std::max(1.0, norm);
        }
        mix[first + i] += sample * level * vol;
      }
    }
  }
  // Every sound is brought to its peak "level" (0.7 of full scale unless the
  // recipe says otherwise), so clicks, fanfares and music sit together without
  // hand-tuned gains; a soft limit then rounds off any stacked peaks.
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::fabs(v));
  const double level = std::clamp(recipe.value("level", 0.7), 0.05, 0.95);
  // Chosen so that tanh maps the peak exactly to `level`: for 0.7 and a peak of 2, the gain is
  // 0.867 / 2, and tanh(0.867) is 0.7. The clamp above keeps `level` below 1, where atanh is
  // infinite, and a silent mix avoids the division by zero.
  const double gain = peak > 1e-9 ? std::atanh(level) / peak : 1.0;
  std::vector<std::int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double y = std::tanh(mix[i] * gain);
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(y, -1.0, 1.0) * 32767.0));
  }
  return out;
}

std::vector<std::uint8_t> SoundSynth::Wav(const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  // Writes the lowest byte first, as WAV requires, whatever the host's byte order.
  auto put = [&out, &at](std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out[at++] = static_cast<std::uint8_t>(v >> (8 * k));
  };
  auto tag = [&out, &at](const char* t) {
    for (int k = 0; k < 4; ++k) out[at++] = static_cast<std::uint8_t>(t[k]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace tool::art
