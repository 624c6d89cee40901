// The language the game picks for a device: its system language, overridden
// by a few locale codes the system language list has no entry for. The
// loading window's tip is the first localized text on screen, so each device
// must show the tip in the chosen language.

#include <gtest/gtest.h>

#include <fstream>

#include "ScriptRun.h"
#include "ShippedTexts.h"

namespace {

struct DeviceCase {
  const char* name;
  const char* device;    // the device profile
  const char* language;  // the language block whose tip must show
};

class LanguageE2ETest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(LanguageE2ETest, TheLoadingTipIsInTheChosenLanguage) {
  const DeviceCase& c = GetParam();
  const std::string expected = e2e::LoadingTip(c.language);
  ASSERT_FALSE(expected.empty()) << "no loading tip in " << c.language;
  e2e::RunOptions options;
  options.deviceJson = c.device;
  e2e::ScriptRun run = e2e::RunScript("frames 2\ndump text UI_Loading/Tips\n", options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("text", ""), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageE2ETest,
    ::testing::Values(
        DeviceCase{"English", R"({"language":"English","locale":"en-US"})", "English"},
        DeviceCase{"Japanese", R"({"language":"Japanese","locale":"ja-JP"})", "Japanese"},
        DeviceCase{"Korean", R"({"language":"Korean","locale":"ko"})", "Korean"},
        DeviceCase{"French", R"({"language":"French","locale":"fr-FR"})", "French"},
        DeviceCase{"German", R"({"language":"German","locale":"de"})", "German"},
        DeviceCase{"Indonesian", R"({"language":"Indonesian","locale":"id"})", "Indonesian"},
        DeviceCase{"Portuguese", R"({"language":"Portuguese","locale":"pt-BR"})", "Portuguese"},
        DeviceCase{"Russian", R"({"language":"Russian","locale":"ru"})", "Russian"},
        DeviceCase{"Spanish", R"({"language":"Spanish","locale":"es-MX"})", "Spanish"},
        DeviceCase{"Thai", R"({"language":"Thai","locale":"th"})", "Thai"},
        DeviceCase{"Vietnamese", R"({"language":"Vietnamese","locale":"vi"})", "Vietnamese"},
        DeviceCase{"TraditionalChinese", R"({"language":"ChineseTraditional","locale":"zh-TW"})",
                   "ChineseTraditional"},
        // Languages without texts of their own fall back to English.
        DeviceCase{"SimplifiedChinese", R"({"language":"ChineseSimplified","locale":"zh-CN"})", "English"},
        DeviceCase{"PlainChinese", R"({"language":"Chinese","locale":"zh"})", "English"},
        DeviceCase{"Italian", R"({"language":"Italian","locale":"it"})", "English"},
        DeviceCase{"Turkish", R"({"language":"Turkish","locale":"tr"})", "English"},
        DeviceCase{"Ukrainian", R"({"language":"Ukrainian","locale":"uk"})", "English"},
        // The locale code decides where the system language list cannot.
        DeviceCase{"FilipinoLocale", R"({"language":"English","locale":"fil"})", "Pilipinas"},
        DeviceCase{"LaoLocale", R"({"language":"English","locale":"lo"})", "Laothian"},
        DeviceCase{"HindiWithRegion", R"({"language":"English","locale":"hi-IN"})", "Hindi"},
        DeviceCase{"HindiOverridesJapanese", R"({"language":"Japanese","locale":"hi"})", "Hindi"},
        // The phone answers the language code alone, so a region never hides it.
        DeviceCase{"FilipinoWithRegion", R"({"language":"Spanish","locale":"fil-PH"})", "Pilipinas"},
        DeviceCase{"LaoWithRegion", R"({"language":"English","locale":"lo-LA"})", "Laothian"},
        DeviceCase{"HindiWithUnderscore", R"({"language":"English","locale":"hi_IN"})", "Hindi"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
