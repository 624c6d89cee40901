/*
 * Reads the shipped sheets into a map from sheet name to raw text, lets a test change that text by
 * cell, row or line, and hands the result out as a loader function. Cell and row edits go through
 * one routine that rewrites the sheet line by line. Edits must come before the loader is taken,
 * since it works on a copy.
 */
#pragma once
// A set of sheet texts held in memory, for tests that load the game's tables
// or seed one fault into them. Starts from the shipped sheets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/EEDataManager.h"
#include "data/SheetDirectoryLoader.h"

class SheetSet {
 public:
  static std::filesystem::path ShippedFolder() {
    return std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets";
  }

  static SheetSet Shipped() {
    SheetSet set;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedFolder())) {
      if (entry.path().extension() != kSheetFileExtension) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      // The key is the file name without its extension, which is the name the loader is later
      // asked for.
      set.mTexts[entry.path().stem().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return set;
  }

  // An unknown name adds an empty sheet, which the loader then returns as empty text and not as
  // missing. Remove is the way to make a sheet missing.
  std::string& Text(const std::string& sheet) { return mTexts[sheet]; }
  void Remove(const std::string& sheet) { mTexts.erase(sheet); }

  // Replaces the cell of `column` in the row whose first cell is `key`.
  void SetCell(const std::string& sheet, const std::string& key, const std::string& column, const std::string& value) {
    Edit(sheet, key, [&](std::vector<std::string>& header, std::vector<std::string>& cells) {
      for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == column && i < cells.size()) {
          cells[i] = value;
          return;
        }
      ADD_FAILURE() << sheet << " has no column " << column;
    });
  }

  void RemoveRow(const std::string& sheet, const std::string& key) {
    // Clearing the cells is the signal for Edit to drop the line.
    Edit(sheet, key, [](std::vector<std::string>&, std::vector<std::string>& cells) { cells.clear(); });
  }

  void AppendLine(const std::string& sheet, const std::string& line) {
    std::string& text = mTexts[sheet];
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line + "\n";
  }

  EEDataManager::SheetLoader Loader() const {
    // The returned function shares ownership of this copy, so it may outlive the set and doesn't
    // see later edits.
    auto texts = std::make_shared<std::map<std::string, std::string>>(mTexts);
    return [texts](const std::string& name) -> std::optional<std::string> {
      auto it = texts->find(name);
      if (it == texts->end()) return std::nullopt;
      return it->second;
    };
  }

 private:
  static std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline yields no cell after a final tab, so the empty last one is added here: "3\tx\t"
    // gives "3", "x" and "". Without it the row would come out a cell short when joined again.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
  }

  // Runs `edit` on the row whose first cell is `key`; a row left without
  // cells is removed.
  template <class F>
  void Edit(const std::string& sheet, const std::string& key, F edit) {
    std::istringstream in(mTexts[sheet]);
    std::string line, out;
    std::vector<std::string> header;
    int dataLine = -2;  // header, types, then rows
    bool found = false;
    while (std::getline(in, line)) {
      // Blank and # lines are passed over just ahead of the header; after it, each line counts as
      // the types line or a row.
      if (dataLine == -2 && (line.empty() || line[0] == '#')) {
        out += line + "\n";
        continue;
      }
      if (dataLine == -2) header = Split(line);
      // The header is read at -2 and the types line at -1, so neither can match the key. If a key
      // occurs twice, the first row alone is edited.
      if (dataLine >= 0 && !found) {
        std::vector<std::string> cells = Split(line);
        if (!cells.empty() && cells[0] == key) {
          found = true;
          edit(header, cells);
          if (cells.empty()) continue;
          line.clear();
          for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
        }
      }
      ++dataLine;
      out += line + "\n";
    }
    // This failure is non-fatal: the test goes on with the sheet's rows unchanged.
    if (!found) ADD_FAILURE() << sheet << " has no row " << key;
    mTexts[sheet] = out;
  }

  std::map<std::string, std::string> mTexts;
};
