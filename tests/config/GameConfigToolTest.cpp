// The configuration as the build ships it and as slots-tool wraps it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/GameConfigCipher.h"
#include "tools/ToolRun.h"

namespace {

using namespace tooltest;

// The readable settings in the source tree, which the last test compares with the encrypted asset
// of the build.
const fs::path kPlainSource = SourceDir() / "assets" / "config" / "config_a.json";

TEST(GameConfigToolTest, EncryptThenDecryptGivesTheFileBack) {
  SKIP_WITHOUT_TOOL();
  const fs::path dir = FreshDir("config-tool");
  const std::string plain = R"({"bi_name":"slots","email":"a@example.com"})";
  WriteText(dir / "plain.json", plain);

  ToolRun run = RunTool("config encrypt " + Quote(dir / "plain.json") + " --out " + Quote(dir / "config_a"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string wrapped = ReadText(dir / "config_a");
  EXPECT_EQ(wrapped.find("slots"), std::string::npos) << "the wrapped text does not show the settings";
  // Decrypted by the game's own code, so the tool has to agree with the game and not just with
  // itself. No --key was given, which makes this a check of the default key too.
  EXPECT_EQ(GameConfigCipher::Decrypt(wrapped, GameConfig::PASS_WORD), plain) << "the default key is the build's";

  run = RunTool("config decrypt " + Quote(dir / "config_a") + " --out " + Quote(dir / "back.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadText(dir / "back.json"), plain);

  // Another key: the tool's default cannot read it, the same key can.
  run = RunTool("config encrypt " + Quote(dir / "plain.json") + " --key 0123456789abcdef --out " +
                Quote(dir / "other"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  run = RunTool("config decrypt " + Quote(dir / "other"));
  // The default key fails on this file with exit code 1, and the message says why.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot decrypt"), std::string::npos) << run.output;
  run = RunTool("config decrypt " + Quote(dir / "other") + " --key 0123456789abcdef");
  EXPECT_EQ(run.exitCode, 0);
  // Without --out the plain text appears in the tool's output, so it is searched for there instead
  // of in a file.
  EXPECT_NE(run.output.find(plain), std::string::npos);
  fs::remove_all(dir);
}

TEST(GameConfigToolTest, RefusesWhatWouldShipBroken) {
  SKIP_WITHOUT_TOOL();
  const fs::path dir = FreshDir("config-tool");
  // The comma before the closing brace makes this invalid JSON.
  WriteText(dir / "broken.json", R"({"bi_name": "slots",})");
  // A valid empty object, so the short-key row can fail only because of its key. The same file
  // serves as input that was never encrypted.
  WriteText(dir / "plain.json", "{}");
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    const char* says;
  };
  // The key "abc" has 3 bytes where 16 are needed. The texts are parts of the message, so its
  // remaining wording may change freely.
  const Case cases[] = {
      {"not JSON", "config encrypt " + Quote(dir / "broken.json") + " --out " + Quote(dir / "out"), 1,
       "not a JSON object"},
      {"a short key", "config encrypt " + Quote(dir / "plain.json") + " --key abc", 1, "16 bytes"},
      {"not encrypted", "config decrypt " + Quote(dir / "plain.json"), 1, "cannot decrypt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // Only the first row names this output file, so its absence shows that the input is checked
  // before anything is written.
  EXPECT_FALSE(fs::exists(dir / "out")) << "nothing is written for a refused file";
  fs::remove_all(dir);
}

TEST(GameConfigBuiltAssetTest, TheShippedConfigurationDecryptsToItsSource) {
  const fs::path built = BuiltAssets() / "config_a";
  ASSERT_TRUE(fs::exists(built)) << "the build encrypts the configuration into " << built;
  const auto plain = GameConfigCipher::Decrypt(ReadText(built), GameConfig::PASS_WORD);
  // Has to stop the test on failure, because the next line reads the value.
  ASSERT_TRUE(plain.has_value());
  const nlohmann::json shipped = nlohmann::json::parse(*plain);
  // Both sides are compared as parsed JSON, so spacing and the order of keys may differ.
  EXPECT_EQ(shipped, nlohmann::json::parse(ReadText(kPlainSource)));
  EXPECT_EQ(shipped["bi_name"], "slots") << "the back-end's seed ships a product of this name";
  // Only the encrypted form is shipped.
  EXPECT_FALSE(fs::exists(BuiltAssets() / "config_a.json"));
  // The source lies in a folder named config, so copying that folder whole would ship the readable
  // file as well.
  EXPECT_FALSE(fs::exists(BuiltAssets() / "config"));
}

}  // namespace
