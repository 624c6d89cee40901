// Texts as the screen draws them. A frame asks for every visible label again,
// so a label already laid out must cost only cache lookups, best fit
// included; a new text (a tip, a language change) is laid out once: line
// breaks by the language's rules, then a few trial sizes for best fit.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/LineBreaker.h"

namespace {

constexpr float kUnitsPerPixel = 2;  // the 540 x 960 window

struct Sample {
  const char* locale;
  const char* text;
};

// Tips and labels of several scripts, as long as the game's.
const Sample kSamples[] = {
    {"ru", "Видео ещё не готово. Попробуйте ещё раз чуть позже!"},
    {"th", "วิดีโอยังไม่พร้อม ลองใหม่อีกครั้งในอีกสักครู่นะ!"},
    {"ja", "動画の準備ができていません。少し待ってからもう一度お試しください！"},
    {"de", "Das Video ist noch nicht bereit. Bitte versuche es gleich noch einmal!"},
    {"lo", "ວິດີໂອຍັງບໍ່ພ້ອມ. ກະລຸນາລອງໃໝ່ອີກຄັ້ງໃນອີກບຶດໜຶ່ງ!"},
    {"ko", "동영상이 아직 준비되지 않았어요. 잠시 후 다시 시도해 주세요!"},
};

engine::TextDraw TipDraw(const Sample& sample, int variant) {
  engine::TextDraw draw;
  draw.text = std::string(sample.text) + (variant ? " " + std::to_string(variant) : "");
  draw.locale = sample.locale;
  draw.fontSize = 40;
  draw.bold = true;
  draw.wrap = true;
  draw.bestFit = true;
  draw.minFontSize = 26;
  draw.box = {0, 0, 764, 120};
  return draw;
}

bool FontsInstalled(benchmark::State& state) {
  if (std::filesystem::exists(engine::FontFiles::System().regular.file)) return true;
  state.SkipWithError("system fonts not installed");
  return false;
}

// A frame of 48 best-fit wrapped labels already on screen.
void BM_TextFrameOf48BestFitLabels(benchmark::State& state) {
  if (!FontsInstalled(state)) return;
  engine::FontLibrary fonts;
  std::vector<engine::TextDraw> labels;
  for (int i = 0; i < 8; ++i)
    for (const Sample& sample : kSamples) labels.push_back(TipDraw(sample, i));
  for (const engine::TextDraw& label : labels) fonts.RenderForTarget(label, kUnitsPerPixel);
  for (auto _ : state)
    for (const engine::TextDraw& label : labels) benchmark::DoNotOptimize(fonts.RenderForTarget(label, kUnitsPerPixel));
  state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_TextFrameOf48BestFitLabels)->Unit(benchmark::kMicrosecond);

// A tip never shown before: line breaks, best fit and the layout at the
// chosen size (the image itself is not drawn).
void BM_TextLayOutNewBestFitTip(benchmark::State& state) {
  if (!FontsInstalled(state)) return;
  engine::FontLibrary fonts;
  int variant = 0;
  for (auto _ : state) {
    for (const Sample& sample : kSamples)
      benchmark::DoNotOptimize(fonts.LayOutForTarget(TipDraw(sample, ++variant), kUnitsPerPixel));
  }
  state.counters["tips"] = benchmark::Counter(static_cast<double>(state.iterations() * std::size(kSamples)),
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextLayOutNewBestFitTip)->Unit(benchmark::kMillisecond);

// The line-breaking rules alone on a new string, and on one already seen.
void BM_LineBreaksOfANewTip(benchmark::State& state) {
  engine::LineBreaker breaker(0);  // keeps nothing: every call works the rules out
  for (auto _ : state)
    for (const Sample& sample : kSamples) benchmark::DoNotOptimize(breaker.Find(sample.text, sample.locale));
}
BENCHMARK(BM_LineBreaksOfANewTip)->Unit(benchmark::kMicrosecond);

void BM_LineBreaksOfAKnownTip(benchmark::State& state) {
  engine::LineBreaker breaker;
  for (auto _ : state)
    for (const Sample& sample : kSamples) benchmark::DoNotOptimize(breaker.Find(sample.text, sample.locale));
}
BENCHMARK(BM_LineBreaksOfAKnownTip)->Unit(benchmark::kMicrosecond);

}  // namespace
