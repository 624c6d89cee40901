/*
 * Draws built atlases back out as labelled pages. RunContactSheet gathers the atlas indexes, makes
 * the output folder and checks the fonts; if one of these fails, the run ends before a page is
 * drawn. SheetOfAtlas then takes one index at a time: it decodes the image the index names, cuts
 * the sprites out of it, and paints, labels and saves page after page. One Glyphs and one list of
 * problems are shared by all atlases, so an unreadable atlas is reported at the end without
 * stopping the others, and turns the exit code to 1.
 */
#include "tools/art/ContactSheetCommand.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "tools/art/Canvas.h"
#include "tools/art/FileBytes.h"
#include "tools/art/Glyphs.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using art::Canvas;
using art::Colour;

// Both columns and rowsPerPage end up as divisors in SheetOfAtlas, so they must be at least 1; the
// range checks on the command line see to that.
struct ContactSheetOptions {
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string out;
  int columns = 8;
  int cell = 180;        // the square each sprite is fitted into
  int rowsPerPage = 8;
};

// Sizes in pixels; the margin serves as the page's border and as the gap between cells.
constexpr int kMargin = 16;
constexpr int kTitleHeight = 48;
constexpr int kLabelHeight = 22;
constexpr int kLabelSize = 13;

struct Sprite {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

bool SavePng(const Canvas& page, const fs::path& file, std::string& error) {
  std::vector<std::uint8_t> rgba = page.ToRgba8();
  // The surface borrows the bytes of `rgba` instead of copying them, so the vector has to outlive
  // it; the surface is freed before this function returns.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), page.width(), page.height(), 32,
                                                            page.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) error = IMG_GetError();
  return rc == 0;
}

// A light checkerboard, so transparent parts of a sprite show as such.
void PaintBackground(Canvas& page) {
  const Colour light{0.93f, 0.93f, 0.93f, 1}, dark{0.84f, 0.84f, 0.84f, 1};
  // Squares of 12 pixels: (12, 0) gives 1 + 0, odd, so dark; (12, 12) gives 1 + 1, even, so light.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) page.Blend(x, y, ((x / 12 + y / 12) % 2) ? dark : light, 1.f);
}

// White letters from Glyphs, laid on the page in `ink`, clipped to the page.
void PutText(Canvas& page, const Canvas& letters, int dx, int dy, const Colour& ink) {
  for (int y = 0; y < letters.height(); ++y)
    for (int x = 0; x < letters.width(); ++x) {
      const int px = dx + x, py = dy + y;
      // Canvas::At does no bounds check, so a title wider than the page must be cut here, pixel by
      // pixel.
      if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
      const float a = letters.Alpha(x, y);
      if (a > 0) page.Blend(px, py, ink, a);
    }
}

// The name, shortened with ".." until it fits the cell.
Canvas Label(art::Glyphs& glyphs, std::string name, int maxWidth) {
  Canvas text = glyphs.Text(name, "condensed", kLabelSize);
  while (text.width() > maxWidth && name.size() > 3) {
    name = name.substr(0, name.size() - (name.size() > 4 && name.substr(name.size() - 2) == ".." ? 3 : 1));
    if (name.size() < 2 || name.substr(name.size() - 2) != "..") name += "..";
    text = glyphs.Text(name, "condensed", kLabelSize);
  }
  return text;
}

// Totals over all atlases. Pages count as they are saved, sprites only once their whole atlas is
// done, so an atlas that fails midway can add pages but no sprites.
struct AtlasPages {
  int pages = 0;
  int sprites = 0;
};

// Writes the pages of one atlas; false with a problem when it cannot be read or written.
bool SheetOfAtlas(const fs::path& json, const ContactSheetOptions& o, art::Glyphs& glyphs, AtlasPages& done,
                  std::vector<std::string>& problems) {
  const std::string atlas = json.stem().string();
  std::ifstream in(json);
  // With exceptions off, broken JSON yields a discarded value instead of a throw; a file that
  // could not be opened reads as empty and ends the same way.
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  if (index.is_discarded() || !index.contains("frames") || !index["frames"].is_object()) {
    problems.push_back(atlas + ": the frame index is not readable");
    return false;
  }
  // The image defaults to the index's own name with .png; a non-empty meta.image replaces it.
  // Either is looked up beside the index.
  std::string image = atlas + ".png";
  if (index.contains("meta") && index["meta"].is_object() && index["meta"].value("image", "") != "")
    image = index["meta"]["image"].get<std::string>();
  std::vector<std::uint8_t> bytes;
  if (!art::ReadFileBytes(json.parent_path() / image, bytes)) {
    problems.push_back(atlas + ": cannot read " + image);
    return false;
  }
  std::string error;
  auto texture = engine::PngDecoder::Decode(bytes, atlas, error);
  if (!texture) {
    problems.push_back(atlas + ": " + error);
    return false;
  }
  const Canvas sheet = Canvas::FromRgba8(texture->Pixels().data(), texture->width, texture->height, texture->width * 4);

  std::vector<Sprite> sprites;
  for (const auto& [name, f] : index["frames"].items()) {
    if (!f.is_object()) continue;
    // Missing fields count as 0, so a frame without a width or height is dropped by the next line.
    Sprite s{name, f.value("x", 0), f.value("y", 0), f.value("w", 0), f.value("h", 0)};
    if (s.w > 0 && s.h > 0) sprites.push_back(s);
  }
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  if (sprites.empty()) {
    problems.push_back(atlas + ": no sprites");
    return false;
  }

  const int perPage = o.columns * o.rowsPerPage;
  // Rounded up: with 8 x 8 cells a page, 130 sprites give (130 + 63) / 64 = 3 pages, the last
  // holding 2.
  const int pageCount = static_cast<int>((sprites.size() + perPage - 1) / perPage);
  const int cellH = o.cell + kLabelHeight;
  const Colour ink{0.1f, 0.1f, 0.12f, 1};
  for (int p = 0; p < pageCount; ++p) {
    const size_t first = static_cast<size_t>(p) * perPage;
    const size_t count = std::min(sprites.size() - first, static_cast<size_t>(perPage));
    const int rows = static_cast<int>((count + o.columns - 1) / o.columns);
    // Each column brings a gap, and the last one is taken off again: 32 + 8 * 196 - 16 = 1584
    // pixels by default. The height follows the rows in use, so the last page may be shorter.
    Canvas page(kMargin * 2 + o.columns * (o.cell + kMargin) - kMargin,
                kMargin + kTitleHeight + rows * (cellH + kMargin));
    PaintBackground(page);
    std::string title = atlas + "  (" + std::to_string(sprites.size()) + " sprites";
    if (pageCount > 1) title += ", page " + std::to_string(p + 1) + "/" + std::to_string(pageCount);
    PutText(page, glyphs.Text(title + ")", "bold", 24), kMargin, kMargin, ink);
    for (size_t i = 0; i < count; ++i) {
      const Sprite& s = sprites[first + i];
      const int cx = kMargin + static_cast<int>(i % o.columns) * (o.cell + kMargin);
      const int cy = kMargin + kTitleHeight + static_cast<int>(i / o.columns) * (cellH + kMargin);
      // Shrunk to fit the cell, never enlarged: small sprites keep their real size.
      const float scale = std::min(1.f, std::min(static_cast<float>(o.cell) / s.w, static_cast<float>(o.cell) / s.h));
      // At least one pixel each way: a 1000 x 4 sprite in a 180 cell scales by 0.18, and its
      // height of 0.72 would otherwise truncate to 0.
      const int w = std::max(1, static_cast<int>(s.w * scale)), h = std::max(1, static_cast<int>(s.h * scale));
      Canvas picture = sheet.Cropped(s.x, s.y, s.w, s.h);
      if (w != s.w || h != s.h) picture = picture.Resized(w, h);
      page.Composite(picture, cx + (o.cell - w) / 2, cy + (o.cell - h) / 2);
      const Canvas label = Label(glyphs, s.name, o.cell);
      PutText(page, label, cx + (o.cell - label.width()) / 2, cy + o.cell + 4, ink);
    }
    const std::string file = atlas + (p == 0 ? "" : "-" + std::to_string(p + 1)) + ".png";
    if (!SavePng(page, fs::path(o.out) / file, error)) {
      problems.push_back("cannot write " + file + ": " + error);
      return false;
    }
    ++done.pages;
  }
  done.sprites += static_cast<int>(sprites.size());
  return true;
}

int RunContactSheet(const ContactSheetOptions& o) {
  const fs::path atlases = fs::path(o.assets) / "atlases";
  std::vector<fs::path> indexes;
  std::error_code ec;
  // A missing folder sets `ec` and leaves the loop without entries, so it ends in the same message
  // as a folder without indexes.
  for (const auto& entry : fs::directory_iterator(atlases, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") indexes.push_back(entry.path());
  if (ec || indexes.empty()) {
    std::cerr << "contact-sheet: no atlases in " << atlases.string() << " (run gen-art first)\n";
    return 1;
  }
  std::sort(indexes.begin(), indexes.end());
  fs::create_directories(o.out, ec);
  if (ec) {
    std::cerr << "contact-sheet: cannot create " << o.out << ": " << ec.message() << "\n";
    return 1;
  }
  // Check asks for the emoji font too, although the pages use only text faces, so this command
  // fails without it.
  art::Glyphs glyphs{art::FontFiles{}};
  std::string fontError;
  if (!glyphs.Check(fontError)) {
    std::cerr << "contact-sheet: " << fontError << "\n";
    return 1;
  }
  AtlasPages done;
  std::vector<std::string> problems;
  for (const fs::path& json : indexes) SheetOfAtlas(json, o, glyphs, done, problems);
  for (const std::string& p : problems) std::cerr << "contact-sheet: " << p << "\n";
  std::cout << "contact-sheet: " << indexes.size() << " atlases, " << done.sprites << " sprites on " << done.pages
            << " pages in " << o.out << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

void AddContactSheetCommand(CLI::App& app, int& exitCode) {
  // The callback runs when the command line is parsed, after this function has returned, so it
  // holds a share of the options. `exitCode` is held by reference and must still exist then.
  auto options = std::make_shared<ContactSheetOptions>();
  CLI::App* cmd = app.add_subcommand("contact-sheet", "Lay every atlas's sprites out with their names on PNG pages");
  cmd->add_option("--assets", options->assets, "Built asset folder holding atlases/")->capture_default_str();
  cmd->add_option("--out", options->out, "Folder that receives the pages")->required();
  cmd->add_option("--columns", options->columns, "Sprites a row")->check(CLI::Range(1, 64))->capture_default_str();
  cmd->add_option("--cell", options->cell, "Size of the square a sprite is fitted into")
      ->check(CLI::Range(32, 1024))
      ->capture_default_str();
  cmd->add_option("--rows", options->rowsPerPage, "Rows a page")->check(CLI::Range(1, 64))->capture_default_str();
  cmd->callback([options, &exitCode] { exitCode = RunContactSheet(*options); });
}

}  // namespace tool
