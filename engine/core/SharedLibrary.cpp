#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
  // Bound now, not on each first call: a missing symbol of a damaged or
  // mismatched library shows at opening, where the caller can still decline.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = file_ + " cannot be loaded: " + (why ? why : "unknown reason");
  }
}

void* SharedLibrary::Address(const char* symbol) {
  if (!handle_) return nullptr;
  dlerror();  // clears an older error
  void* address = dlsym(handle_, symbol);
  if (!address && error_.empty()) error_ = file_ + " has no " + symbol;
  return address;
}

}  // namespace engine
