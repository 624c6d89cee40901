// A winning solid line never draws over a window: it goes while a popup is
// open and comes back within one watch interval of the popup closing.

#include <gtest/gtest.h>

#include <memory>

#include "app/MainControllerFixture.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/SlotComponents.h"
#include "slot/SolidLineRenderer.h"
#include "slot/UI_BigWin.h"
#include "slot/WinShowComponents.h"

namespace {

using mc_testing::GameTest;

class LineRendererWindowTest : public GameTest {};

TEST_F(LineRendererWindowTest, SolidLineHidesUnderAPopupAndReturnsWhenItCloses) {
  Launch();
  Seconds(16);  // through the loading window
  // A fresh game greets the player with the first-spin guide, which covers the lines too.
  if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  RegisterSlotComponents();
  RegisterWinShowComponents();
  auto machine = engine_.assets().LoadTemplate("SlotMachine");
  ASSERT_TRUE(machine);
  engine::Template withoutController{machine->name, machine->root};
  auto& components = withoutController.root["components"];
  for (auto it = components.begin(); it != components.end();)
    it = (*it)["type"] == "SlotController" ? components.erase(it) : it + 1;
  engine::GameObject* built = engine_.assets().Instantiate(withoutController, nullptr);
  ASSERT_NE(built, nullptr);
  Frames(1);
  auto* line = built->Find("Lines/Line1")->GetComponent<LineBehavior>();
  auto* solid = dynamic_cast<SolidLineRenderer*>(line->Renderer());
  ASSERT_NE(solid, nullptr);
  line->SetVisible(true);
  Frames(2);
  EXPECT_TRUE(solid->Polyline()->enabled());

  auto args = std::make_shared<BigWinArgs>();
  args->RewardNum = 10;
  UI_BigWin* popup = MainController::OpenWindow<UI_BigWin>(args);
  ASSERT_NE(popup, nullptr);
  Frames(2);  // 0.033 s: past one watch interval
  EXPECT_FALSE(solid->Polyline()->enabled());
  popup->CloseNow();
  Frames(2);
  EXPECT_TRUE(solid->Polyline()->enabled());
}

}  // namespace
