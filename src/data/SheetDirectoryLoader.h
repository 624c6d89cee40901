#pragma once
// A sheet loader that reads the sheet files of a folder: sheet class C is the
// file <folder>/C.tsv. Tools, tests and benchmarks load the tables with it;
// the game itself reads through its asset system.

#include <filesystem>
#include <string_view>

#include "data/EEDataManager.h"

inline constexpr std::string_view kSheetFileExtension = ".tsv";

EEDataManager::SheetLoader SheetDirectoryLoader(std::filesystem::path folder);
