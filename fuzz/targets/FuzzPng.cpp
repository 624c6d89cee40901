// Image loading: the quick look at a PNG (signature, header, chunk layout,
// end chunk) and the full decode. Whatever decodes has exactly the pixels
// its size says, and the header's size agrees with the decode.

#include <algorithm>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/PngDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

// The PNG signature. The decoder hands any bytes to every reader the image
// library has (XCF, SVG, ...); the game's images are all PNG, so every input
// is made to start as one, which keeps the fuzzing on the PNG paths.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using engine::PngDecoder;
  std::vector<std::uint8_t> file(data, data + size);
  if (size < sizeof kSignature || !std::equal(kSignature, kSignature + sizeof kSignature, data))
    file.insert(file.begin(), kSignature, kSignature + sizeof kSignature);
  size = file.size();
  const std::span<const std::uint8_t> bytes(file);
  std::string error;
  int headWidth = 0, headHeight = 0;
  const bool png = PngDecoder::IsPng(bytes.first(std::min<size_t>(size, 8)));
  const bool head = size >= PngDecoder::kHeadSize &&
                    PngDecoder::ReadSize(bytes.first(PngDecoder::kHeadSize), headWidth, headHeight, error);
  if (size >= PngDecoder::kEndSize) PngDecoder::EndsWithEndChunk(bytes.last(PngDecoder::kEndSize));
  const bool layout = PngDecoder::CheckLayout(bytes, error);
  if (layout) fuzz::Check(png && head, "a sound layout without a PNG signature and header");

  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (PngDecoder::DecodeRgba(bytes, width, height, rgba, error)) {
    fuzz::Check(width > 0 && height > 0, "a decoded image without pixels");
    fuzz::Check(rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
                "the decoded pixels do not fill the image");
    if (png && head && layout)
      fuzz::Check(width == headWidth && height == headHeight, "the header's size and the decoded size differ");
  }
  return 0;
}
