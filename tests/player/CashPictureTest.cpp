// One picture for one currency: wherever a template shows the cash picture
// (a balance, a prize amount, a price), it is the edition's cash picture,
// the one the flying cash icons have, and not the banknote painted into the
// template for every edition.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "player/CashIcon.h"
#include "player/FlyIconManager.h"

namespace fs = std::filesystem;

namespace {

using player_testing::PlayerTest;

bool IsCashPicture(const std::string& sprite) { return sprite == "Common/cash" || sprite == "Common/cash_A"; }

// Paths of the elements whose Image shows a cash picture without a CashIcon
// choosing it by the edition.
void FindFixedCashPictures(const nlohmann::json& element, const std::string& path, std::vector<std::string>& out) {
  const std::string here = path + "/" + element.value("name", std::string("?"));
  bool cashImage = false, chosen = false;
  for (const nlohmann::json& component : element.value("components", nlohmann::json::array())) {
    const std::string type = component.value("type", std::string());
    if (type == "Image" && IsCashPicture(component.value("sprite", std::string()))) cashImage = true;
    if (type == "CashIcon") chosen = true;
  }
  if (cashImage && !chosen) out.push_back(here);
  for (const nlohmann::json& child : element.value("children", nlohmann::json::array()))
    FindFixedCashPictures(child, here, out);
}

TEST(CashPictureTest, EveryCashPictureInTheTemplatesFollowsTheEdition) {
  const fs::path folder = fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "templates";
  std::vector<std::string> fixed;
  int templates = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(root.is_discarded()) << file.path();
    FindFixedCashPictures(root, file.path().stem().string(), fixed);
    ++templates;
  }
  EXPECT_GT(templates, 10);
  std::string list;
  for (const std::string& path : fixed) list += "\n  " + path;
  EXPECT_TRUE(fixed.empty()) << "these show the banknote in every edition (add a CashIcon):" << list;
}

class CashPictureEditionTest : public PlayerTest {};

TEST_F(CashPictureEditionTest, TheBalanceIconIsTheFlyingIconInBothEditions) {
  for (const bool packB : {false, true}) {
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB);
    EXPECT_EQ(CashIcon::SpriteFor(PackSwitch::Instance().IsPackB()),
              FlyIconManager::FlyIconSpriteAddress(RewardType::Cash))
        << (packB ? "pack B" : "pack A");
  }
}

}  // namespace
