// The platform's haptic feedback on a desktop: every pulse recorded and
// logged; a window shakes briefly, a screenshot never does.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/SdlWindowRenderer.h"
#include "sdk/haptics/HapticFeedback.h"

namespace {

using sdk::HapticFeedback;
using Pattern = HapticFeedback::Pattern;

class HapticFeedbackTest : public engine::testing::EngineTest {
 protected:
  // The pulses are recorded in an instance shared by the whole process, so a test clears it before
  // and after; otherwise the exact list below could hold pulses of an earlier test.
  HapticFeedbackTest() { HapticFeedback::ResetForTests(); }
  ~HapticFeedbackTest() override { HapticFeedback::ResetForTests(); }
};

TEST_F(HapticFeedbackTest, HeadlessEveryPulseIsRecordedAndLogged) {
  engine::LogCapture log;
  HapticFeedback::Instance().Play(Pattern::Selection);
  HapticFeedback::Instance().Play(Pattern::Success);
  Frames(2);
  EXPECT_EQ(HapticFeedback::Instance().Played(), (std::vector<Pattern>{Pattern::Selection, Pattern::Success}));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Haptics: selection pulse"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Haptics: success pulse"));
}

// A window needs a video driver; CTest sets SDL_VIDEODRIVER=dummy.
TEST(HapticFeedbackWindowTest, AWindowShakesForAFewFramesAndASuccessLongerThanASelection) {
  HapticFeedback::ResetForTests();
  const std::filesystem::path dir = engine::testing::FreshTempDir("haptics");
  engine::EngineOptions options;
  options.dataDir = dir;
  options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  options.renderer = engine::RendererKind::Window;
  engine::Engine engine(options);
  // The engine may come up with another renderer when no window can be opened; the cast then gives
  // null and the test is skipped rather than failed.
  auto* window = dynamic_cast<engine::SdlWindowRenderer*>(&engine.renderer());
  if (!window) GTEST_SKIP() << "no video driver here";

  // Plays one pulse and runs frames until the window has no shake left, so the next pulse starts
  // from rest. The limit of 120 frames keeps a shake that never ends from hanging the test.
  auto shakeFrames = [&](Pattern pattern) {
    HapticFeedback::Instance().Play(pattern);
    int frames = 0;
    while (window->nudgeFramesLeft() > 0 && frames < 120) {
      engine.RunFrame(1.f / 60);
      ++frames;
    }
    return frames;
  };
  const int selection = shakeFrames(Pattern::Selection);
  const int success = shakeFrames(Pattern::Success);
  EXPECT_GT(selection, 0);
  EXPECT_GT(success, selection);
  // Thirty frames of 1/60 second are half a second.
  EXPECT_LE(success, 30) << "a pulse is a short cue, not a long shake";
  HapticFeedback::ResetForTests();
  // With an error code, a folder that cannot be removed does not throw and fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
