/*
 * Turns a parsed manifest into PNG sheets, their JSON indexes and WAV files, spread over a small
 * pool of threads. GenerateArt makes the folders and checks the fonts first, then lets the threads
 * draw job numbers from a shared counter. An atlas job packs its sprites, paints or loads each
 * picture, and writes sheet and index; a sound job renders a recipe or takes a drop-in. Each job
 * reports into an AtlasResult of its own, and these are merged into the caller's report once the
 * threads have ended.
 */
#include "tools/art/ArtGenerator.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/WavDecoder.h"
#include "tools/art/AtlasPacker.h"
#include "tools/art/FileBytes.h"
#include "tools/art/SoundSynth.h"
#include "tools/art/SpritePainter.h"

namespace tool::art {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Writes the bytes unless the file already holds exactly them. Answers false on failure.
bool WriteIfChanged(const fs::path& file, const std::vector<std::uint8_t>& bytes, bool& written) {
  written = false;
  std::vector<std::uint8_t> old;
  if (ReadFileBytes(file, old) && old == bytes) return true;
  // The bytes go to a neighbour file that is renamed at the end, so a write that breaks off leaves
  // the old file in place.
  const fs::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  written = !ec;
  return !ec;
}

// A PNG of the pixels, through SDL2_image (libpng: the same bytes for the same pixels).
bool EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h, const fs::path& temp,
               std::vector<std::uint8_t>& png, std::string& error) {
  // The surface borrows the pixels instead of copying them, so rgba must outlive it; the cast is
  // there because SDL takes a non-const pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // The picture is saved to a temporary file, read back into png and removed, so that
  // WriteIfChanged can compare bytes before it touches the real file.
  const int rc = IMG_SavePNG(surface, temp.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = IMG_GetError();
    return false;
  }
  const bool ok = ReadFileBytes(temp, png);
  std::error_code ec;
  fs::remove(temp, ec);
  if (!ok) error = "cannot read back " + temp.string();
  return ok;
}

// What one job, atlas or sound, has to tell. A single thread fills it, so it needs no lock;
// written ends at 0 to 2 for an atlas and 0 or 1 for a sound.
struct AtlasResult {
  std::vector<std::string> notes;
  std::vector<std::string> problems;
  int written = 0;
};

// The override picture of a sprite, scaled to the sprite's size, or an empty canvas.
Canvas OverridePicture(const GenerateOptions& options, const std::string& atlas, const SpriteEntry& sprite,
                       AtlasResult& result) {
  if (options.overrides.empty()) return {};
  const fs::path file = options.overrides / atlas / (sprite.name + ".png");
  std::vector<std::uint8_t> bytes;
  if (!fs::exists(file) || !ReadFileBytes(file, bytes)) return {};
  std::string error;
  auto texture = engine::PngDecoder::Decode(bytes, sprite.name, error);
  if (!texture) {
    // A broken picture counts as a problem, yet the recipe is still painted in its place, so the
    // sheet has no hole.
    result.problems.push_back(file.string() + ": not a readable image (" + error + ")");
    return {};
  }
  Canvas picture = Canvas::FromRgba8(texture->Pixels().data(), texture->width, texture->height, texture->width * 4);
  if (texture->width != sprite.width || texture->height != sprite.height) {
    result.notes.push_back(file.string() + ": scaled from " + std::to_string(texture->width) + "x" +
                           std::to_string(texture->height) + " to the manifest size " + std::to_string(sprite.width) +
                           "x" + std::to_string(sprite.height));
    picture = picture.Resized(sprite.width, sprite.height);
  } else {
    result.notes.push_back(file.string() + ": used in place of the recipe");
  }
  return picture;
}

void BuildAtlas(const AtlasEntry& atlas, const GenerateOptions& options, Glyphs& glyphs, AtlasResult& result) {
  SpritePainter painter(glyphs);
  std::vector<PackItem> items;
  for (const SpriteEntry& sprite : atlas.sprites) items.push_back({sprite.name, sprite.width, sprite.height});
  // Places are fixed from the manifest sizes before a pixel is painted. The loop below takes
  // items[i] as the place of sprites[i], so the items must keep the manifest order.
  const PackResult size = Pack(items);
  Canvas sheet(size.width, size.height);
  json frames = json::object();
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const SpriteEntry& sprite = atlas.sprites[i];
    const PackItem& place = items[i];
    Canvas picture = OverridePicture(options, atlas.name, sprite, result);
    if (picture.empty())
      picture = painter.Paint(sprite.width, sprite.height, sprite.layers,
                              "atlas " + atlas.name + ", sprite \"" + sprite.name + "\"", result.problems);
    sheet.Composite(picture, place.x, place.y);
    json frame = {{"x", place.x}, {"y", place.y}, {"w", sprite.width}, {"h", sprite.height}};
    if (sprite.pivot) frame["pivot"] = {sprite.pivot->first, sprite.pivot->second};
    if (sprite.border[0] || sprite.border[1] || sprite.border[2] || sprite.border[3])
      frame["border"] = {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]};
    frames[sprite.name] = frame;
  }
  const fs::path dir = options.out / "atlases";
  std::vector<std::uint8_t> png;
  std::string error;
  // The temporary name carries the atlas name, so jobs running side by side do not overwrite each
  // other's file. On failure the index is not written either.
  if (!EncodePng(sheet.ToRgba8(), sheet.width(), sheet.height(), dir / (atlas.name + ".png.encoding"), png, error)) {
    result.problems.push_back("atlas " + atlas.name + ": cannot encode the PNG: " + error);
    return;
  }
  const json index = {{"frames", frames},
                      {"meta", {{"image", atlas.name + ".png"}, {"size", {sheet.width(), sheet.height()}},
                                {"by", "slots-tool gen-art"}}}};
  const std::string text = index.dump(1) + "\n";
  bool written = false;
  if (!WriteIfChanged(dir / (atlas.name + ".png"), png, written))
    result.problems.push_back("cannot write " + (dir / (atlas.name + ".png")).string());
  result.written += written;
  if (!WriteIfChanged(dir / (atlas.name + ".json"), std::vector<std::uint8_t>(text.begin(), text.end()), written))
    result.problems.push_back("cannot write " + (dir / (atlas.name + ".json")).string());
  result.written += written;
}

void BuildSound(const SoundEntry& sound, const GenerateOptions& options, AtlasResult& result) {
  const fs::path file = options.out / "sounds" / (sound.name + ".wav");
  std::vector<std::uint8_t> bytes;
  const fs::path dropIn = options.overrides.empty() ? fs::path() : options.overrides / "sounds" / (sound.name + ".wav");
  if (!dropIn.empty() && fs::exists(dropIn) && ReadFileBytes(dropIn, bytes)) {
    std::string error, warning;
    // Decoding is a check: the file's own bytes are what gets written. A file that fails it ends
    // the job without the fallback to the recipe that sprites have, and earlier output stays.
    if (!engine::WavDecoder::Decode(bytes, sound.name, error, warning)) {
      result.problems.push_back(dropIn.string() + ": not a playable WAV (" + error + ")");
      return;
    }
    result.notes.push_back(dropIn.string() + ": used in place of the recipe");
  } else {
    bytes = SoundSynth::Wav(SoundSynth::Render(sound.name, sound.seconds, sound.recipe, result.problems));
  }
  bool written = false;
  if (!WriteIfChanged(file, bytes, written)) result.problems.push_back("cannot write " + file.string());
  result.written += written;
}

}  // namespace

// Answers false before a job starts when the folders or fonts fail. Problems are appended to the
// report, so one that is already in it also makes the answer false.
bool GenerateArt(const ArtManifest& manifest, const GenerateOptions& options, GenerateReport& report) {
  std::error_code ec;
  fs::create_directories(options.out / "atlases", ec);
  fs::create_directories(options.out / "sounds", ec);
  if (ec) {
    report.problems.push_back("cannot create the folders under " + options.out.string() + ": " + ec.message());
    return false;
  }
  Glyphs glyphs(options.fonts);
  std::string fontError;
  if (!glyphs.Check(fontError)) {
    report.problems.push_back(fontError);
    return false;
  }

  // Atlases and sounds are independent jobs; results are gathered in manifest
  // order, so the report reads the same however the threads ran.
  const size_t jobs = manifest.atlases.size() + manifest.sounds.size();
  // Sized up front, so each job fills its own element and the vector does not move under the
  // threads.
  std::vector<AtlasResult> results(jobs);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The counter is atomic, so each job number goes to one thread. Atlases come first: with 3
    // atlases and 5 sounds, job 4 is sounds[1].
    for (size_t job = next++; job < jobs; job = next++) {
      if (job < manifest.atlases.size())
        BuildAtlas(manifest.atlases[job], options, glyphs, results[job]);
      else
        BuildSound(manifest.sounds[job - manifest.atlases.size()], options, results[job]);
    }
  };
  // Zero or less becomes 1. The calling thread is one of the workers, so 4 starts three more and 1
  // leaves the pool empty.
  const int threads = std::clamp(options.threads, 1, 16);
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // The results may be read only after this, since a worker may still be filling its last one.
  for (std::thread& t : pool) t.join();

  for (const AtlasResult& r : results) {
    report.notes.insert(report.notes.end(), r.notes.begin(), r.notes.end());
    report.problems.insert(report.problems.end(), r.problems.begin(), r.problems.end());
    report.filesWritten += r.written;
  }
  report.atlases = static_cast<int>(manifest.atlases.size());
  for (const AtlasEntry& atlas : manifest.atlases) report.sprites += static_cast<int>(atlas.sprites.size());
  report.sounds = static_cast<int>(manifest.sounds.size());
  return report.problems.empty();
}

}  // namespace tool::art
