/*
 * Copies typed values out of a JSON property object and collects complaints on the way. Each Read
 * looks its key up through Find, checks the JSON type before converting, and writes the target
 * only once the value has passed. A missing key returns false silently; a misshapen value returns
 * false after Fail has recorded it under its key. ReportUnknown is a separate pass for the caller
 * to make.
 */
#include "engine/core/JsonFields.h"

namespace engine {

const nlohmann::json* JsonFields::Find(std::string_view key) const {
  // A props value that is not an object counts as having no fields. A key holding null is still
  // found, so the readers report it.
  if (!props_.is_object()) return nullptr;
  auto it = props_.find(key);
  return it == props_.end() ? nullptr : &*it;
}

void JsonFields::Fail(std::string_view key, std::string message) { errors_.Add(std::string(key), std::move(message)); }

bool JsonFields::Read(std::string_view key, bool& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail(key, "expected true or false, found " + v->dump());
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFields::Read(std::string_view key, int& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  // 3.0 is stored as a float and refused here, while the float reader takes both 3 and 3.5.
  if (!v->is_number_integer()) {
    Fail(key, "expected an integer, found " + v->dump());
    return false;
  }
  out = v->get<int>();
  return true;
}

bool JsonFields::Read(std::string_view key, float& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  if (!v->is_number()) {
    Fail(key, "expected a number, found " + v->dump());
    return false;
  }
  out = v->get<float>();
  return true;
}

bool JsonFields::Read(std::string_view key, std::string& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  if (!v->is_string()) {
    Fail(key, "expected a text, found " + v->dump());
    return false;
  }
  out = v->get<std::string>();
  return true;
}

namespace {
// Both bounds are inclusive; callers index elements without further checks because the size is
// settled here.
bool NumberArray(const nlohmann::json& v, size_t minSize, size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}
}  // namespace

bool JsonFields::Read(std::string_view key, Vec2& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  if (!NumberArray(*v, 2, 2)) {
    Fail(key, "expected [x, y], found " + v->dump());
    return false;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  return true;
}

bool JsonFields::Read(std::string_view key, Vec3& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  if (!NumberArray(*v, 2, 3)) {
    Fail(key, "expected [x, y, z], found " + v->dump());
    return false;
  }
  // A two-number list gets z = 1, not 0: [2, 3] reads as (2, 3, 1), which suits scales.
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 1.f};
  return true;
}

bool JsonFields::Read(std::string_view key, Color& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  // A string that FromHex refuses is no array either, so it ends at the Fail below.
  if (v->is_string() && Color::FromHex(v->get_ref<const std::string&>().c_str(), out)) return true;
  if (NumberArray(*v, 3, 4)) {
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
           v->size() > 3 ? (*v)[3].get<float>() : 1.f};
    return true;
  }
  Fail(key, "expected a colour \"#RRGGBB(AA)\" or [r, g, b, a], found " + v->dump());
  return false;
}

bool JsonFields::Read(std::string_view key, std::vector<std::string>& out) {
  const nlohmann::json* v = Find(key);
  if (!v) return false;
  bool ok = v->is_array();
  if (ok)
    for (const auto& e : *v) ok = ok && e.is_string();
  if (!ok) {
    Fail(key, "expected a list of texts, found " + v->dump());
    return false;
  }
  // Cleared only after all elements passed, so a bad list keeps the old contents; an empty list is
  // valid and empties the target.
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<std::string>());
  return true;
}

void JsonFields::ReportUnknown(std::initializer_list<std::string_view> known) {
  if (!props_.is_object()) return;
  for (auto it = props_.begin(); it != props_.end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || it.key() == k;
    if (!found) Fail(it.key(), "unknown property");
  }
}

}  // namespace engine
