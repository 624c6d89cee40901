/*
 * Builds a pay line from sprites whose textures are either loaded by address or painted pixel by
 * pixel from a colour gradient. Setup picks the two textures, then walks the path twice, once for
 * the strips between points and once for the dots on the points, and leaves everything hidden. The
 * painted strip texture is static and shared between instances, while a painted dot texture is
 * made anew by each Setup. Colours are recorded in step with the objects so that SetFlashing can
 * restore them.
 */
#include "slot/GradientLineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/SpriteRenderer.h"
#include "slot/LineBehavior.h"
#include "ui/Creator.h"
#include "ui/SpriteLoader.h"

std::shared_ptr<const engine::Texture> GradientLineRenderer::sLineTexture;

namespace {

// Pixels are four bytes each, in rows, so x and y must lie inside the texture; nothing here checks
// them. A channel is clamped and rounded to the nearest byte, so 0.5 becomes 128.
void PutPixel(engine::Texture& texture, int x, int y, engine::Color c) {
  const size_t at = (static_cast<size_t>(y) * texture.width + x) * 4;
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  std::vector<std::uint8_t>& pixels = texture.MutablePixels();
  pixels[at] = channel(c.r);
  pixels[at + 1] = channel(c.g);
  pixels[at + 2] = channel(c.b);
  pixels[at + 3] = channel(c.a);
}

// Every byte starts at 0, which makes the texture fully transparent until pixels are put.
std::shared_ptr<engine::Texture> BlankTexture(std::string name, int width, int height) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  texture->MutablePixels().assign(static_cast<size_t>(width) * height * 4, 0);
  return texture;
}

// An empty address gives null, which Setup takes as the sign to use a procedural texture.
std::shared_ptr<const engine::Texture> TextureAt(const std::string& address) {
  if (address.empty()) return nullptr;
  return SpriteLoader::LoadAsset<engine::Texture>(address);
}

}  // namespace

// Expects the keys in ascending time, as nothing sorts them. Times outside the keys take the
// nearest end colour, and no keys at all give white. With keys at 0, 0.5 and 1, time 0.25 falls in
// the first pair with t = 0.5, an even mix of the first two colours.
engine::Color LineGradient::Evaluate(float time) const {
  if (keys.empty()) return engine::Color::White();
  if (time <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      // The span test prevents a division by zero; the later key's colour is then used whole.
      const float t = span > 0 ? (time - keys[i - 1].first) / span : 1;
      return engine::Color::Lerp(keys[i - 1].second, keys[i].second, t);
    }
  }
  return keys.back().second;
}

void GradientLineRenderer::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("lineTexture", lineTexture);
  fields.Read("dotTexture", dotTexture);
  fields.Read("pixelsPerUnit", pixelsPerUnit);
  fields.Read("useBehColor", useBehColor);
  fields.Read("sortingOrder", sortingOrder);
  fields.Read("sortingLayerID", sortingLayerID);
  // An array replaces the whole gradient, even when it is empty. A malformed key is reported and
  // left out, and the remaining keys are still read. Without an array the current keys stay.
  if (auto it = props.find("gradient"); it != props.end() && it->is_array()) {
    gradient.keys.clear();
    for (const auto& key : *it) {
      engine::Color color;
      if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_string() &&
          engine::Color::FromHex(key[1].get<std::string>().c_str(), color))
        gradient.keys.emplace_back(key[0].get<float>(), color);
      else
        errors.Add("gradient", "every key is [time, \"#RRGGBB\"]");
    }
  }
  // The gradient is read by hand above, so it has to be named here as well or it would be reported
  // as unknown.
  fields.ReportUnknown(
      {"gradient", "lineTexture", "dotTexture", "pixelsPerUnit", "useBehColor", "sortingOrder", "sortingLayerID"});
}

void GradientLineRenderer::WriteProperties(nlohmann::json& props) const {
  props["lineTexture"] = lineTexture;
  props["dotTexture"] = dotTexture;
  props["pixelsPerUnit"] = pixelsPerUnit;
  props["useBehColor"] = useBehColor;
  props["sortingOrder"] = sortingOrder;
  props["sortingLayerID"] = sortingLayerID;
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [time, c] : gradient.keys) {
    // The text needs ten characters with its terminator: the hash, eight digits and the final
    // zero.
    char hex[16];
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    keys.push_back({time, hex});
  }
  props["gradient"] = keys;
}

// The gradient matters only on the call that creates the texture; later calls return the same one
// whatever gradient they pass, until the static pointer is reset.
std::shared_ptr<const engine::Texture> GradientLineRenderer::SharedLineTexture(const LineGradient& gradient) {
  if (sLineTexture) return sLineTexture;
  Log::Info("Create procedural texture");
  auto texture = BlankTexture("ProceduralLine", LINE_TEXTURE_WIDTH, LINE_TEXTURE_HEIGHT);
  for (int row = 0; row < LINE_TEXTURE_HEIGHT; ++row) {
    // The step is about 1/15, so row 0 takes time 0 and row 15 lands at about 1, the end of the
    // gradient.
    const engine::Color color = gradient.Evaluate(row * GRADIENT_STEP);
    for (int x = 0; x < LINE_TEXTURE_WIDTH; ++x) PutPixel(*texture, x, row, color);
  }
  sLineTexture = texture;
  Log::Info("line procedural texture created");
  return sLineTexture;
}

// With size 32 the centre is 16. Pixel (16, 16) has r = 0 and takes the first colour; r = 15
// reaches time 1, and from there to the rim Evaluate holds the last colour if the keys end at 1.
// Pixel (0, 0) has r of about 22.6 and becomes transparent white.
std::shared_ptr<engine::Texture> GradientLineRenderer::MakeDotTexture(const LineGradient& gradient) {
  auto texture = BlankTexture("ProceduralDot", DOT_TEXTURE_SIZE, DOT_TEXTURE_SIZE);
  const float centre = DOT_TEXTURE_SIZE / 2.f;
  for (int y = 0; y < DOT_TEXTURE_SIZE; ++y) {
    for (int x = 0; x < DOT_TEXTURE_SIZE; ++x) {
      const float r = std::hypot(x - centre, y - centre);
      PutPixel(*texture, x, y, r <= centre ? gradient.Evaluate(r * GRADIENT_STEP) : engine::Color{1, 1, 1, 0});
    }
  }
  return texture;
}

// Can be repeated: the old objects are destroyed before their weak references and colours are
// dropped, since afterwards nothing here could reach them.
void GradientLineRenderer::Setup(LinesController* controller, LineBehavior* line) {
  SlotLineRenderer::Setup(controller, line);
  for (auto& element : mSegments) engine::Destroy(element.Get());
  for (auto& element : mDots) engine::Destroy(element.Get());
  mSegments.clear();
  mDots.clear();
  mSegmentColors.clear();
  mDotColors.clear();

  std::shared_ptr<const engine::Texture> lineTex = TextureAt(lineTexture);
  if (!lineTex) lineTex = SharedLineTexture(gradient);
  std::shared_ptr<const engine::Texture> dotTex = TextureAt(dotTexture);
  if (!dotTex) dotTex = MakeDotTexture(gradient);

  const std::vector<engine::Vec3> path = Path();
  const float scaleY = gameObject().transform().lossyScale().y;
  // The line's own colour is used only when useBehColor is set and a line was given; otherwise
  // white leaves the texture's colours as they are.
  const engine::Color tint = useBehColor && line ? line->lineInfoColor : engine::Color::White();

  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const engine::Vec3 delta = path[k + 1] - path[k];
    const float length = std::hypot(delta.x, delta.y);
    // L x 100 pixels of the strip; a segment longer than the texture is cut
    // from the whole width and drawn at a lower density, so it still spans L
    const float wanted = std::floor(length * pixelsPerUnit);
    // At 100 pixels per unit a length of 3 wants 300 pixels and gets them. A length of 50 wants
    // 5000 but a 4096 wide texture gives 4096, so the density set below drops to 81.92 and the
    // strip still measures 50.
    const float width = std::min(wanted, static_cast<float>(lineTex->width));
    // A segment shorter than one pixel floors to 0 and gets no strip, though its end points still
    // get dots.
    if (width <= 0) continue;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "line_segment";
    sprite->texture = lineTex;
    sprite->region = {0, 0, width, static_cast<float>(lineTex->height)};
    // The pivot is the middle of the left edge, so the strip begins at path[k] and the rotation
    // below swings it around that point towards the next one.
    sprite->pivot = {0, 0.5f};
    engine::GameObject* segment = Creator::CreateSpriteObject(&gameObject(), sprite, path[k], sortingLayerID, sortingOrder);
    if (!segment) continue;
    segment->SetName("Segment" + std::to_string(k));
    segment->transform().SetLocalEulerAngles({0, 0, std::atan2(delta.y, delta.x) * 180.f / 3.14159265f});
    // The strip's length already comes from its pixel width and density, so x stays at 1 and only
    // the thickness takes the object's scale.
    segment->transform().SetLocalScale({1, scaleY, 1});
    if (auto* renderer = segment->GetComponent<engine::SpriteRenderer>()) {
      renderer->SetPixelsPerUnit(width < wanted ? width / length : pixelsPerUnit);
      renderer->SetColor(tint);
      mSegmentColors.push_back(renderer->color());
    } else {
      // A placeholder keeps the colour list in step with the segments.
      mSegmentColors.push_back(engine::Color::White());
    }
    mSegments.emplace_back(segment);
  }

  // Every path point gets a dot, both ends included, one sorting step above the strips so that it
  // covers their joints.
  for (size_t k = 0; k < path.size(); ++k) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "line_dot";
    sprite->texture = dotTex;
    sprite->region = {0, 0, static_cast<float>(dotTex->width), static_cast<float>(dotTex->height)};
    engine::GameObject* dot = Creator::CreateSpriteObject(&gameObject(), sprite, path[k], sortingLayerID, sortingOrder + 1);
    if (!dot) continue;
    dot->SetName("Dot" + std::to_string(k));
    if (auto* renderer = dot->GetComponent<engine::SpriteRenderer>()) {
      renderer->SetPixelsPerUnit(pixelsPerUnit);
      renderer->SetColor(tint);
      mDotColors.push_back(renderer->color());
    } else {
      mDotColors.push_back(engine::Color::White());
    }
    mDots.emplace_back(dot);
  }
  SetVisible(false);
}

// Segments destroyed since Setup are left out, so an index here need not match the number in the
// object's name.
std::vector<engine::GameObject*> GradientLineRenderer::Segments() const {
  std::vector<engine::GameObject*> out;
  for (const auto& e : mSegments)
    if (engine::GameObject* o = e.Get()) out.push_back(o);
  return out;
}

std::vector<engine::GameObject*> GradientLineRenderer::DotElements() const {
  std::vector<engine::GameObject*> out;
  for (const auto& e : mDots)
    if (engine::GameObject* o = e.Get()) out.push_back(o);
  return out;
}

// Puts back the tint recorded by Setup; objects that are gone or have no renderer are passed over.
void GradientLineRenderer::SetFlashing(bool on) {
  if (on) return;  // the game only ever switches flashing off
  auto restore = [](const std::vector<engine::Weak<engine::GameObject>>& elements, const std::vector<engine::Color>& colors) {
    for (size_t i = 0; i < elements.size() && i < colors.size(); ++i)
      if (engine::GameObject* o = elements[i].Get())
        if (auto* renderer = o->GetComponent<engine::SpriteRenderer>()) renderer->SetColor(colors[i]);
  };
  restore(mSegments, mSegmentColors);
  restore(mDots, mDotColors);
}

// Switching on does nothing here; switching off hides strips and dots alike.
void GradientLineRenderer::SetBurning(bool on, float /*delay*/, std::function<void()> /*completion*/) {
  if (!on) SetVisible(false);
}

void GradientLineRenderer::SetVisible(bool visible) {
  for (const auto& e : mSegments)
    if (engine::GameObject* o = e.Get()) o->SetActive(visible);
  for (const auto& e : mDots)
    if (engine::GameObject* o = e.Get()) o->SetActive(visible);
}
