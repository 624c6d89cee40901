// The advertising id the H5 pages carry: kept once known, asked of the
// platform while none is kept, and kept only when the player allows tracking.

#include <gtest/gtest.h>

#include "ads/ADIDUtil.h"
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

}  // namespace
