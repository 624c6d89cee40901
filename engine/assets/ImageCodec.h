#pragma once
// Image files to and from SDL surfaces through SDL2_image, which the first
// call loads: a run that never decodes or writes a picture (a headless run
// lays atlases out from their headers) never loads the image library or its
// codecs. Safe to call from any thread.

#include <filesystem>
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine {

class ImageCodec {
 public:
  // The picture the stream holds, in whatever format it decodes to, or null
  // with `error`. Closes the stream in every case.
  static SDL_Surface* Load(SDL_RWops* stream, std::string& error);
  // Writes the surface as a PNG file; false with `error`.
  static bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
