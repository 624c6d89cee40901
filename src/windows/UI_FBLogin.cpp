/*
 * Binds the two buttons of the login window and keeps the login action in a function-local static,
 * so it can be set before a window exists.
 */
#include "windows/UI_FBLogin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/UIUtil.h"

namespace {
std::function<void()>& FbLoginStarter() {
  static std::function<void()> start;
  return start;
}
}  // namespace

void UI_FBLogin::SetLoginStarter(std::function<void()> startLogin) { FbLoginStarter() = std::move(startLogin); }

void UI_FBLogin::OnInit() {
  engine::GameObject& root = gameObject();
  if (auto* close = UIUtil::RequireChild<engine::Button>(root, "Base/CloseBtn", "UI_FBLogin"))
    UIUtil::BindButton(*close, [this] { Close(); });
  if (auto* login = UIUtil::RequireChild<engine::Button>(root, "Base/Button", "UI_FBLogin"))
    UIUtil::BindButton(*login, [this] {
      // Calling an empty std::function throws, hence the test.
      if (FbLoginStarter()) FbLoginStarter()();
      Close();
    });
}
