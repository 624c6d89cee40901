// The advertising id the H5 pages carry: kept once known, asked of the
// platform while none is kept, and kept only when the player allows tracking.

#include <gtest/gtest.h>

#include "ads/ADIDUtil.h"
#include "ads/AdServices.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "engine/EngineFixture.h"
#include "engine/device/DeviceProfile.h"

namespace {

class ADIDUtilTest : public engine::testing::EngineTest {};

TEST_F(ADIDUtilTest, ThePlatformIdIsKeptOnlyWhenTrackingIsAllowed) {
  struct Case {
    const char* platform;
    const char* answered;
    const char* kept;
  };
  const Case cases[] = {
      {"", "", ""},
      {"00000000-0000-0000-0000-000000000000", "", ""},  // tracking limited
      {"38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d",
       "38400000-8cf0-11bd-b23e-10b96e40000d"},
  };
  for (const Case& c : cases) {
    Prefs::SetString(ADIDUtil::ADIDUTIL_ADID_KEY, "");
    engine_.device().Set("advertisingId", c.platform);
    EXPECT_EQ(ADIDUtil::GetAdid(), c.answered) << c.platform;
    EXPECT_EQ(Prefs::GetString(ADIDUtil::ADIDUTIL_ADID_KEY), c.kept) << c.platform;
  }
  // Once kept, the kept id is the answer.
  engine_.device().Set("advertisingId", "another-id");
  EXPECT_EQ(ADIDUtil::GetAdid(), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

// Once the ad room is installed, the attribution requests carry the id the
// pages carry: the kept one first, never the all-zero id of a phone that
// limits tracking (every such phone would share one attribution record), and
// the install's own id when there is none.
TEST_F(ADIDUtilTest, TheAttributionRequestsCarryThePagesAdvertisingId) {
  InstallAdServices();
  struct Case {
    const char* kept;
    const char* platform;
    bool ownId;
    const char* carried;
  };
  const Case cases[] = {
      {"", "38400000-8cf0-11bd-b23e-10b96e40000d", false, "38400000-8cf0-11bd-b23e-10b96e40000d"},
      {"kept-id", "another-id", false, "kept-id"},
      {"", "00000000-0000-0000-0000-000000000000", true, ""},
      {"", "", true, ""},
  };
  for (const Case& c : cases) {
    Prefs::SetString(ADIDUtil::ADIDUTIL_ADID_KEY, c.kept);
    engine_.device().Set("advertisingId", c.platform);
    const std::string carried = PackSwitch::Instance().AdvertisingId();
    if (c.ownId) {
      EXPECT_EQ(carried, PackSwitch::OwnInstallId()) << c.platform;
      EXPECT_EQ(carried.size(), 36u) << c.platform;
      EXPECT_NE(carried, "00000000-0000-0000-0000-000000000000");
    } else {
      EXPECT_EQ(carried, c.carried) << c.platform;
    }
  }
  PackSwitch::SetAdvertisingIdSource({});
}

}  // namespace
