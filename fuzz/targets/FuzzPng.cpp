// Image loading: the quick look at a PNG (signature, header, chunk layout,
// end chunk) and the full decode. Whatever decodes has exactly the pixels
// its size says, and the header's size agrees with the decode.

#include <span>

#include "FuzzSupport.h"
#include "engine/assets/PngDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using engine::PngDecoder;
  const std::span<const std::uint8_t> bytes(data, size);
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
