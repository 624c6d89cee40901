/*
 * Draws a sprite or plain colour into an element's rect as one stretched quad, a nine-part border
 * frame, or a partial fill. Draw and DrawLit both take the rect from DrawnRect and hand it to
 * DrawShape, which picks the routine by image type. Geometry is built in the element's local
 * space, with y upwards, and each quad gets the local-to-world transform as it is drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/QuadDrawing.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958f;
constexpr int kRadialStrips = 48;

// The direction a radial fill starts from, by fill origin.
Vec2 RadialStart(int origin) {
  // Masking keeps any integer in range: 5 acts as 1, and -1 as 3. Origins 0 to 3 are bottom,
  // right, top and left.
  switch (origin & 3) {
    case 1:
      return {1, 0};
    case 2:
      return {0, 1};
    case 3:
      return {-1, 0};
    default:
      return {0, -1};
  }
}

}  // namespace

void Image::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadGraphicProperties(props, errors);
  JsonFields f(props, errors);
  sprite_.Read(props, "sprite", errors);
  f.ReadEnum("imageType", type_,
             {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  f.ReadEnum("fillMethod", fillMethod_,
             {{"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical},
              {"Radial360", FillMethod::Radial360}});
  f.Read("fillOrigin", fillOrigin_);
  f.Read("fillClockwise", fillClockwise_);
  // Uses the setter so that template values are clamped too: 1.3 becomes 1.
  if (float amount = fillAmount_; f.Read("fillAmount", amount)) SetFillAmount(amount);
  f.Read("preserveAspect", preserveAspect_);
  f.Read("fillCenter", fillCenter_);
  // Includes the shared graphic keys, since they sit in the same JSON object and would otherwise
  // be reported.
  f.ReportUnknown({"color", "raycastTarget", "sprite", "imageType", "fillMethod", "fillOrigin", "fillClockwise",
                   "fillAmount", "preserveAspect", "fillCenter"});
}

void Image::WriteProperties(nlohmann::json& props) const {
  WriteGraphicProperties(props);
  sprite_.Write(props, "sprite");
  // Both tables are indexed by enum value, so their order must follow the enums.
  static constexpr const char* kTypes[] = {"Simple", "Sliced", "Filled"};
  static constexpr const char* kMethods[] = {"Horizontal", "Vertical", "Radial360"};
  props["imageType"] = kTypes[static_cast<int>(type_)];
  props["fillMethod"] = kMethods[static_cast<int>(fillMethod_)];
  props["fillOrigin"] = fillOrigin_;
  props["fillClockwise"] = fillClockwise_;
  props["fillAmount"] = fillAmount_;
  props["preserveAspect"] = preserveAspect_;
  props["fillCenter"] = fillCenter_;
}

void Image::SetFillAmount(float amount) {
  // NaN (a 0/0 ratio) counts as empty.
  fillAmount_ = std::isnan(amount) ? 0.f : Clamp01(amount);
}

void Image::SetNativeSize() {
  if (!sprite()) return;
  transform().SetSize(sprite()->Size());
}

// Without a sprite the current size is the answer, so layout has no reason to change it.
Vec2 Image::PreferredSize() const { return sprite() ? sprite()->Size() : transform().rect().Size(); }

Rect Image::DrawnRect() const {
  Rect r = transform().rect();
  // Sliced images always fill the whole rect, as their middle parts are meant to stretch.
  if (!preserveAspect_ || !sprite() || type_ == ImageType::Sliced) return r;
  const Vec2 size = sprite()->Size();
  // Empty sizes leave early because both heights are divisors below.
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteAspect = size.x / size.y;
  const Vec2 pivot = transform().pivot();
  // A sprite wider in shape than the rect keeps the full width and loses height. A 200x100 sprite
  // in a 100x100 rect is drawn 50 high, and a pivot of 0.5 moves it up by 25; the pivot decides
  // how the spare space is split.
  if (spriteAspect > r.width / r.height) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Draw(DrawContext& context) const {
  const Color tint = Faded(color_, context.alpha);
  if (tint.a <= 0 || OwnGraphicHiddenByMask(gameObject())) return;
  const Rect r = DrawnRect();
  if (r.width <= 0 || r.height <= 0) return;
  DrawShape(context.renderer, r, tint, BlendMode::Alpha);
  if (material()) DrawMaterialEffect(context, r, tint);
}

// Takes the caller's tint as given: neither the context's fading nor the mask's hiding of its own
// graphic is applied here.
void Image::DrawLit(Renderer& renderer, Color tint, BlendMode blend) const {
  const Rect r = DrawnRect();
  if (r.width > 0 && r.height > 0) DrawShape(renderer, r, tint, blend);
}

void Image::DrawShape(Renderer& renderer, const Rect& r, Color tint, BlendMode blend) const {
  const Affine2 toWorld = transform().LocalToWorld();
  switch (type_) {
    case ImageType::Simple:
      DrawLocalQuad(renderer, toWorld, r, sprite() ? sprite()->texture.get() : nullptr,
                    sprite() ? sprite()->region : Rect{}, tint, blend);
      break;
    case ImageType::Sliced:
      DrawSliced(renderer, toWorld, r, tint, blend);
      break;
    case ImageType::Filled:
      DrawFilled(renderer, toWorld, r, tint, blend);
      break;
  }
}

void Image::DrawSliced(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint,
                       BlendMode blend) const {
  // Without borders there is nothing to slice, so the image is drawn as in Simple mode.
  if (!sprite() || !sprite()->IsSliced()) {
    DrawLocalQuad(renderer, toWorld, r, sprite() ? sprite()->texture.get() : nullptr,
                  sprite() ? sprite()->region : Rect{}, tint, blend);
    return;
  }
  const Sprite& s = *sprite();
  const Rect& uv = s.region;
  float left = s.border[0], bottom = s.border[1], right = s.border[2], top = s.border[3];
  // Borders wider than the rect shrink together, so the corners meet.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle column
    // has no width.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // Texture cuts use the sprite's unshrunk borders, so a shrunken corner shows its whole artwork
  // scaled down.
  const float us[4] = {uv.x, uv.x + s.border[0], uv.x + uv.width - s.border[2], uv.x + uv.width};
  // Texture rows from the bottom edge of the frame upwards.
  const float vs[4] = {uv.y + uv.height, uv.y + uv.height - s.border[1], uv.y + s.border[3], uv.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Since vs falls as ys rises, the region starts at the next entry. For a region of height 64
      // at y 0 with borders of 8, vs is 64, 56, 8, 0, and the bottom row samples y 56 with height
      // 8.
      const Rect region{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      DrawLocalQuad(renderer, toWorld, part, s.texture.get(), region, tint, blend);
    }
}

void Image::DrawFilled(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint,
                       BlendMode blend) const {
  if (fillAmount_ <= 0) return;
  const Texture* texture = sprite() ? sprite()->texture.get() : nullptr;
  const Rect uv = sprite() ? sprite()->region : Rect{};
  Rect part = r;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      part.width = r.width * fillAmount_;
      // Origin 1 keeps the right end, or the top in the vertical case; other values keep the left
      // or bottom.
      if (fillOrigin_ == 1) part.x = r.x + r.width - part.width;
      break;
    case FillMethod::Vertical:
      part.height = r.height * fillAmount_;
      if (fillOrigin_ == 1) part.y = r.y + r.height - part.height;
      break;
    case FillMethod::Radial360:
      // A full circle covers the whole rect, so it falls through to a single quad instead of the
      // strips.
      if (fillAmount_ < 1) return DrawRadial(renderer, toWorld, r, tint, blend);
      break;
  }
  // SubRegion is given the same cut of the texture as of the rect, so the fill uncovers the sprite
  // rather than squeezing it.
  DrawLocalQuad(renderer, toWorld, part, texture, SubRegion(r, part, uv), tint, blend);
}

// Approximates the wedge on a 48 by 48 grid: each cell is in or out by its centre, and runs of
// filled cells in a column are merged into one quad to save draws.
void Image::DrawRadial(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint,
                       BlendMode blend) const {
  const Texture* texture = sprite() ? sprite()->texture.get() : nullptr;
  const Rect uv = sprite() ? sprite()->region : Rect{};
  const Vec2 centre = r.Center();
  const Vec2 start = RadialStart(fillOrigin_);
  const float sweep = fillAmount_ * kTwoPi;
  auto filled = [&](Vec2 p) {
    const Vec2 v = p - centre;
    const float cross = start.x * v.y - start.y * v.x;
    const float dot = start.x * v.x + start.y * v.y;
    // Angle from the start direction, counter-clockwise, moved from atan2's range of -pi to pi
    // into 0 to 2 pi. From the bottom origin, a point straight to the right has cross 1 and dot 0,
    // which is a quarter turn.
    float ccw = std::atan2(cross, dot);
    if (ccw < 0) ccw += kTwoPi;
    // Clockwise mirrors the angle, so that quarter turn becomes three quarters. Zero is kept apart
    // because mirroring would make it a full turn and drop the start direction from a partial
    // fill.
    const float angle = fillClockwise_ ? (ccw == 0 ? 0 : kTwoPi - ccw) : ccw;
    return angle <= sweep;
  };
  const float cw = r.width / kRadialStrips, ch = r.height / kRadialStrips;
  for (int col = 0; col < kRadialStrips; ++col) {
    const float x = r.x + cw * col;
    int runStart = -1;
    // Runs one step past the last row, where in is false, so a run that reaches the top edge is
    // still closed and drawn.
    for (int row = 0; row <= kRadialStrips; ++row) {
      const bool in = row < kRadialStrips && filled({x + cw * 0.5f, r.y + ch * (row + 0.5f)});
      if (in && runStart < 0) runStart = row;
      if (!in && runStart >= 0) {
        // Rows 10 to 19 filled are emitted at row 20 as one quad ten cells high. Resetting
        // runStart afterwards lets a column hold a second run, as when the wedge leaves a gap in
        // its middle.
        const Rect part{x, r.y + ch * runStart, cw, ch * (row - runStart)};
        DrawLocalQuad(renderer, toWorld, part, texture, SubRegion(r, part, uv), tint, blend);
        runStart = -1;
      }
    }
  }
}

}  // namespace engine
