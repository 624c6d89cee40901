#pragma once
// The H5 pages the back-end serves from a folder, under the address prefix
// "/h5/": "/h5/offer.html" is the folder's "offer.html". Only regular files
// inside the folder are served: a path with "..", "." or empty segments, a
// backslash or a NUL byte, or one that leaves the folder through a link,
// answers 404 like a missing file, so no address can read anything else.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct PageFile {
  std::string body;
  std::string contentType;
};

class PageFolder {
 public:
  static constexpr std::string_view kPrefix = "/h5/";

  // An empty folder serves nothing.
  explicit PageFolder(std::filesystem::path folder);

  bool Serves(std::string_view path) const { return !mRoot.empty() && path.starts_with(kPrefix); }
  // The file of an address under the prefix; empty when there is none to serve.
  std::optional<PageFile> Read(std::string_view path) const;

  static std::string ContentType(const std::filesystem::path& file);

 private:
  std::filesystem::path mRoot;  // canonical
};

}  // namespace backend
