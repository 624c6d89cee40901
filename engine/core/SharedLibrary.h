#pragma once
// A shared library opened while the program runs, for a library only some
// runs need (the sound mixer, the image codecs): the program starts without
// loading it and everything it depends on, and the first use pays instead.
//
// The library stays loaded until the process ends. Libraries such as SDL's
// keep process-wide state (open devices, registered hooks); closing one
// while anything may still call into it would leave that state dangling.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `file` (a file name the dynamic loader searches for, or a path).
  // Check Loaded(); Error() says why it failed.
  explicit SharedLibrary(const char* file);

  bool Loaded() const { return handle_ != nullptr; }
  // The first failure: of the opening, or of the first symbol not found.
  const std::string& Error() const { return error_; }

  // Points `function` at the library's `symbol`; false (and Error() set)
  // when the library is not loaded or lacks it. The pointer's type is the
  // caller's promise of the symbol's signature, so declare it from the
  // library's own header: decltype(&TheFunction).
  template <class Function>
  bool Bind(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(Address(symbol));
    return function != nullptr;
  }

 private:
  void* Address(const char* symbol);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
