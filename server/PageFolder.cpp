#include "server/PageFolder.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace backend {
namespace {

// Plain names joined by single slashes: nothing that walks up, stays put or
// could be read as another separator.
bool IsPlainRelativePath(std::string_view relative) {
  if (relative.empty() || relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (true) {
    const size_t end = relative.find('/', start);
    const std::string_view segment = relative.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto r = root.begin();
  auto f = file.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == file.end() || *r != *f) return false;
  return f != file.end();
}

}  // namespace

PageFolder::PageFolder(std::filesystem::path folder) {
  if (folder.empty()) return;
  std::error_code error;
  mRoot = std::filesystem::canonical(folder, error);
  if (error) mRoot.clear();
}

std::optional<PageFile> PageFolder::Read(std::string_view path) const {
  if (!Serves(path)) return std::nullopt;
  const std::string_view relative = path.substr(kPrefix.size());
  if (!IsPlainRelativePath(relative)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(mRoot / std::filesystem::path(relative), error);
  if (error || !IsInside(mRoot, file) || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  PageFile page;
  page.body.assign(std::istreambuf_iterator<char>(in), {});
  page.contentType = ContentType(file);
  return page;
}

std::string PageFolder::ContentType(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},   {".js", "text/javascript; charset=utf-8"},
      {".json", "application/json"},         {".png", "image/png"},
      {".jpg", "image/jpeg"},                {".svg", "image/svg+xml"},
      {".txt", "text/plain; charset=utf-8"}};
  const auto found = kTypes.find(file.extension().string());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

}  // namespace backend
