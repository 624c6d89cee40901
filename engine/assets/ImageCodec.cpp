#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

struct ImageLibrary {
  decltype(&IMG_Load_RW) LoadRW = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;
  std::string error;  // why it is unusable; empty when every function is bound

  ImageLibrary() {
    SharedLibrary library(SLOTS_SDL2_IMAGE_LIBRARY);
    decltype(&IMG_Init) init = nullptr;
    if (!library.Bind(init, "IMG_Init") || !library.Bind(LoadRW, "IMG_Load_RW") ||
        !library.Bind(SavePNG, "IMG_SavePNG")) {
      error = library.Error();
      return;
    }
    // The PNG reader is set up here, once, not by racing first decodes.
    init(IMG_INIT_PNG);
  }
};

// Loaded by the first caller; a static's start is safe across threads.
const ImageLibrary& Library() {
  static const ImageLibrary library;
  return library;
}

}  // namespace

SDL_Surface* ImageCodec::Load(SDL_RWops* stream, std::string& error) {
  const ImageLibrary& library = Library();
  if (!library.error.empty()) {
    error = library.error;
    SDL_RWclose(stream);
    return nullptr;
  }
  SDL_Surface* surface = library.LoadRW(stream, /*freesrc=*/1);
  if (!surface) error = IMG_GetError();
  return surface;
}

bool ImageCodec::SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  const ImageLibrary& library = Library();
  if (!library.error.empty()) {
    error = library.error;
    return false;
  }
  if (library.SavePNG(surface, file.string().c_str()) == 0) return true;
  error = IMG_GetError();
  return false;
}

}  // namespace engine
