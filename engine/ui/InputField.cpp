/*
 * Keeps one UTF-8 string and puts each new character through the same check on its way in. Text
 * that is loaded, set from code or re-checked after a change of type or limit goes through
 * Replace, which filters the whole string from empty; typed text goes through Type, which appends
 * to what is there. When text_ changes, ShowText brings the text component and the placeholder in
 * line before onValueChanged runs, so handlers find the display up to date. Typing and deleting
 * work only between GainFocus and LoseFocus.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/input/Input.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Searched in both directions: a type without a row here cannot be loaded by name, and
// WriteProperties leaves "contentType" out for it.
constexpr std::pair<const char*, InputContentType> kContentTypes[] = {
    {"Standard", InputContentType::Standard},           {"IntegerNumber", InputContentType::IntegerNumber},
    {"DecimalNumber", InputContentType::DecimalNumber}, {"Alphanumeric", InputContentType::Alphanumeric},
    {"EmailAddress", InputContentType::EmailAddress},   {"Password", InputContentType::Password},
};

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes the three
// bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether c may follow `current` (the field's text so far) in a field of that type.
bool Accepts(InputContentType type, std::string_view current, char32_t c) {
  // Holds for every type, so line breaks and tabs are dropped and the text stays on one line.
  if (c < 0x20 || c == 0x7F) return false;
  switch (type) {
    case InputContentType::Standard:
    case InputContentType::Password:
      return true;
    case InputContentType::IntegerNumber:
      return IsDigit(c) || (c == '-' && current.empty());
    case InputContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string_view::npos);
    case InputContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case InputContentType::EmailAddress: {
      if (IsDigit(c) || IsAsciiLetter(c)) return true;
      if (c == '@') return current.find('@') == std::string_view::npos;
      // The empty test also guards back(), which needs at least one character.
      if (c == '.') return current.empty() || current.back() != '.';
      // The range test has to come before the cast: U+0121 cut down to a char would be 0x21 and
      // pass as "!".
      return c < 0x80 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
    }
  }
  return false;
}

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) DecodeUtf8(text, pos);
  return count;
}

}  // namespace

std::string InputField::Filter(std::string_view text, InputContentType type, int limit) {
  std::string out;
  size_t count = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (limit > 0 && count >= static_cast<size_t>(limit)) break;
    const char32_t c = DecodeUtf8(text, pos);
    // Judged against what has been kept, not against the input: as a DecimalNumber, "a-1.2.3"
    // gives "-1.23". Dropped characters do not count towards the limit.
    if (!Accepts(type, out, c)) continue;
    AppendUtf8(out, c);
    ++count;
  }
  return out;
}

void InputField::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSelectableProperties(props, errors);
  JsonFields f(props, errors);
  f.Read("characterLimit", characterLimit_);
  if (const nlohmann::json* v = f.Find("contentType")) {
    bool found = false;
    if (v->is_string())
      for (const auto& [name, value] : kContentTypes)
        if (v->get_ref<const std::string&>() == name) {
          contentType_ = value;
          found = true;
        }
    if (!found) f.Fail("contentType", "unknown value " + v->dump());
  }
  // Read after the limit and the type, because the text is filtered by both. Loading raises no
  // onValueChanged.
  if (std::string text; f.Read("text", text)) SetTextWithoutNotify(text);
  // The Selectable names belong in this list too, since the base reads them from the same object.
  f.ReportUnknown({"interactable", "transition", "pressedColor", "disabledColor", "pressedScale", "text",
                   "characterLimit", "contentType"});
}

void InputField::WriteProperties(nlohmann::json& props) const {
  WriteSelectableProperties(props);
  props["text"] = text_;
  props["characterLimit"] = characterLimit_;
  for (const auto& [name, value] : kContentTypes)
    if (value == contentType_) props["contentType"] = name;
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit;
  // text_ can be its own source here: Filter builds a new string before Replace assigns it. A
  // lower limit cuts characters off the end.
  Replace(text_, true);
}

void InputField::SetContentType(InputContentType type) {
  contentType_ = type;
  Replace(text_, true);
}

Text* InputField::textComponent() const {
  // An assigned component takes precedence; the child is searched for on each call only while none
  // is assigned.
  if (!textComponent_.IsEmpty()) return textComponent_.Get();
  GameObject* child = gameObject().Find("Text");
  return child ? child->GetComponent<Text>() : nullptr;
}

void InputField::SetTextComponent(Text* text) {
  if (text)
    textComponent_ = Weak<Text>(text);
  else
    textComponent_.Reset();
  ShowText();
}

Graphic* InputField::placeholder() const {
  if (!placeholder_.IsEmpty()) return placeholder_.Get();
  GameObject* child = gameObject().Find("Placeholder");
  return child ? child->GetComponent<Graphic>() : nullptr;
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  if (placeholder)
    placeholder_ = Weak<Graphic>(placeholder);
  else
    placeholder_.Reset();
  ShowText();
}

void InputField::GainFocus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  onSelect.Invoke();
}

void InputField::LoseFocus() {
  if (!focused_) return;
  // Cleared before the event, so a handler that ends the focus again does not run onEndEdit twice.
  // The handler gets a copy because it may set the text itself.
  focused_ = false;
  const std::string text = text_;
  onEndEdit.Invoke(text);
}

void InputField::Type(std::string_view utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::string next = text_;
  // The limit covers the text already there: with limit 5 and "abc" in the field, typing "defg"
  // adds only "de". However many characters arrive, onValueChanged runs once.
  size_t count = CountCharacters(next);
  for (size_t pos = 0; pos < utf8.size();) {
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    const char32_t c = DecodeUtf8(utf8, pos);
    if (!Accepts(contentType_, next, c)) continue;
    AppendUtf8(next, c);
    ++count;
  }
  if (next == text_) return;
  text_ = std::move(next);
  ShowText();
  const std::string text = text_;
  onValueChanged.Invoke(text);
}

void InputField::DeleteBackward() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Step back over continuation bytes to the start of the last character.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  ShowText();
  const std::string text = text_;
  onValueChanged.Invoke(text);
}

void InputField::OnClick(const PointerEvent& event) {
  // The focus is asked for through the input system, which sends typed text to the field it holds
  // as focused.
  if (event.input) event.input->SetFocus(this);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  // Ends the entry first, so a field switched off while being edited still reports its text
  // through onEndEdit.
  LoseFocus();
  Selectable::OnDisable();
}

void InputField::Replace(std::string_view text, bool notify) {
  std::string next = Filter(text, contentType_, characterLimit_);
  if (next == text_) {
    // The display may be stale even when the text is not: a switch to Password must turn the same
    // text into asterisks.
    ShowText();
    return;
  }
  text_ = std::move(next);
  ShowText();
  if (notify) {
    const std::string copy = text_;
    onValueChanged.Invoke(copy);
  }
}

void InputField::ShowText() const {
  if (Text* t = textComponent()) {
    if (contentType_ == InputContentType::Password)
      t->SetText(std::string(CountCharacters(text_), '*'));
    else
      t->SetText(text_);
  }
  if (Graphic* p = placeholder()) p->SetEnabled(text_.empty());
}

}  // namespace engine
