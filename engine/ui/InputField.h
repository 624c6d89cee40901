#pragma once
// A one-line text entry field.
//
// A click on the field gives it the focus (onSelect runs); typed text
// arrives through the input system (Input::TypeText, Backspace, Submit) and
// goes to the focused field only. The focus ends with Submit, with a press
// anywhere else, or when the field is disabled or deactivated; onEndEdit
// then runs with the text.
//
// Every change of the text, typed or set from code, is checked against the
// content type and the character limit (counted in characters, not bytes),
// and onValueChanged runs when the text really changed:
//   Standard       anything but control characters
//   IntegerNumber  digits, with one leading "-"
//   DecimalNumber  digits, one ".", with one leading "-"
//   Alphanumeric   ASCII letters and digits
//   EmailAddress   ASCII letters, digits, "." (never two in a row), one "@"
//                  and !#$%&'*+-/=?^_`{|}~
//   Password       as Standard, shown as one "*" per character
// Characters that do not fit are dropped; the rest is kept.
//
// The field shows its text in its text component and enables its
// placeholder graphic only while the text is empty. No caret is drawn.
//
// Template type "InputField": "text", "characterLimit" (0 = none),
// "contentType" (names above) and the Selectable properties; references
// "textComponent" (default: the Text on the child "Text") and "placeholder"
// (default: the graphic on the child "Placeholder").

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password };

class InputField : public Selectable {
 public:
  std::string_view TypeName() const override { return "InputField"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { Replace(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  InputContentType contentType() const { return contentType_; }
  void SetContentType(InputContentType type);

  Text* textComponent() const;
  void SetTextComponent(Text* text);
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<> onSelect;

  // --- called by the input system ---
  void GainFocus();
  void LoseFocus();
  void Type(std::string_view utf8);
  void DeleteBackward();

  // The text kept when `text` is entered into an empty field of this type and limit.
  static std::string Filter(std::string_view text, InputContentType type, int limit);

 protected:
  void OnClick(const PointerEvent& event) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Replace(std::string_view text, bool notify);
  void ShowText() const;

  std::string text_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  bool focused_ = false;
  Weak<Text> textComponent_;
  Weak<Graphic> placeholder_;
};

}  // namespace engine
