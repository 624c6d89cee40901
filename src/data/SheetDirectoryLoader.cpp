/*
 * Returns a closure that owns the folder path and reads one whole file per call, giving nothing
 * when the file cannot be opened.
 */
#include "data/SheetDirectoryLoader.h"

#include <fstream>
#include <iterator>

EEDataManager::SheetLoader SheetDirectoryLoader(std::filesystem::path folder) {
  return [folder = std::move(folder)](const std::string& sheetClassName) -> std::optional<std::string> {
    std::ifstream in(folder / (sheetClassName + std::string(kSheetFileExtension)), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
}
