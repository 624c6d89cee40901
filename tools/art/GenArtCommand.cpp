/*
 * Carries the command line over into a call of art::GenerateArt and its report back to the
 * console. The manifest is loaded first, and if that fails nothing is generated. Otherwise the
 * options are resolved into GenerateOptions, the generator runs, and its notes, problems and
 * totals are printed whether it succeeded or not; its result decides the exit code.
 */
#include "tools/art/GenArtCommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "tools/art/ArtGenerator.h"
#include "tools/art/ArtManifest.h"

namespace tool {
namespace {

struct GenArtOptions {
  std::string out = SLOTS_DEFAULT_ASSETS;
  std::string manifest = std::string(SLOTS_SOURCE_DIR) + "/assets/art/manifest.json";
  std::string overrides;  // default: "overrides" beside the manifest
  // Both font paths come from a default FontFiles, so a change of the paths there shows up here
  // too.
  std::string emojiFont = art::FontFiles().emoji.string();
  std::string fontDir = art::FontFiles().dir.string();
  // A positive count is passed on uncapped. Otherwise 16 cores give 8 threads, and a reported 0,
  // which means the library could not tell, gives 1.
  int threads = 0;  // 0: one per core, at most 8
};

int RunGenArt(const GenArtOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> problems;
  const auto manifest = art::ArtManifest::Load(options.manifest, problems);
  if (!manifest) {
    for (const std::string& p : problems) std::cerr << "gen-art: " << p << "\n";
    std::cerr << "gen-art: the manifest " << options.manifest << " has problems; nothing was generated\n";
    return 1;
  }
  art::GenerateOptions generate;
  generate.out = options.out;
  generate.overrides = options.overrides.empty() ? std::filesystem::path(options.manifest).parent_path() / "overrides"
                                                 : std::filesystem::path(options.overrides);
  generate.fonts.emoji = options.emojiFont;
  generate.fonts.dir = options.fontDir;
  // By default one thread a core, at most eight: the build runs compilers beside it.
  generate.threads = options.threads > 0 ? options.threads
                                         : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  art::GenerateReport report;
  const bool ok = art::GenerateArt(*manifest, generate, report);
  for (const std::string& note : report.notes) std::cout << "gen-art: " << note << "\n";
  for (const std::string& p : report.problems) std::cerr << "gen-art: " << p << "\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "gen-art: " << report.atlases << " atlases (" << report.sprites << " sprites) and " << report.sounds
            << " sounds in " << options.out << ", " << report.filesWritten << " files written, "
            << static_cast<int>(seconds * 1000) << " ms\n";
  return ok ? 0 : 1;
}

}  // namespace

void AddGenArtCommand(CLI::App& app, int& exitCode) {
  // Shared with the callback, which runs at parsing time, when this function has already returned.
  auto options = std::make_shared<GenArtOptions>();
  CLI::App* cmd = app.add_subcommand("gen-art", "Paint the atlases and synthesize the sounds of the art manifest");
  cmd->add_option("--out", options->out, "Asset folder that receives atlases/ and sounds/")->capture_default_str();
  cmd->add_option("--manifest", options->manifest, "The art manifest")->capture_default_str();
  // No default is captured for the help text: the option stays empty until RunGenArt derives the
  // folder.
  cmd->add_option("--overrides", options->overrides, "Folder of drop-in art (default: overrides/ beside the manifest)");
  cmd->add_option("--emoji-font", options->emojiFont, "Colour emoji font")->capture_default_str();
  cmd->add_option("--font-dir", options->fontDir, "Folder of the DejaVu fonts")->capture_default_str();
  cmd->add_option("--threads", options->threads, "Painting threads (0: one per core, at most 8)");
  cmd->callback([options, &exitCode] { exitCode = RunGenArt(*options); });
}

}  // namespace tool
