/*
 * Follows the shipped configuration from encrypted asset to settings: the text is decrypted,
 * parsed as a JSON object and spread over typed records. Tests on the fixture write the asset
 * first and then call Config(), whose first access reads it. The parser, the cipher and the query
 * encoding are also called directly, without an engine. A table of damaged assets resets the
 * configuration for each row so that it is read again.
 */
#include "config/GameConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameConfigFixture.h"
#include "config/GameConfigCipher.h"
#include "config/GameConfigParser.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/PlatformLog.h"

#include <openssl/evp.h>

using config_test::GameConfigTest;
using engine::LogCapture;
using engine::LogSeverity;
using nlohmann::json;

namespace {

// Keeps the two numbers that decide the order of rules, plus the type, so that an expected order
// can be written as short rows.
std::vector<std::tuple<std::string, int, int>> Summary(const std::vector<AdH5Rule>& rules) {
  std::vector<std::tuple<std::string, int, int>> summary;
  for (const AdH5Rule& rule : rules) summary.emplace_back(rule.Type, rule.AdTimes, rule.NeedEcpm);
  return summary;
}

// One block encrypted without padding, as Base64: its last byte is not a
// valid padding length, so a correct decryption must refuse it.
std::string BlockWithoutPadding(const std::string& key) {
  // Exactly one 16-byte AES block. Its last byte is 'x', which is 120, while PKCS#7 padding allows
  // 1 to 16 there.
  const unsigned char block[16] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  unsigned char cipher[32];
  int written = 0;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // AES-128 reads 16 bytes through this pointer whatever the string's length, so the key must have
  // at least that many.
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
  // With padding off, the update below writes the whole block and nothing is left for a final
  // call.
  EVP_CIPHER_CTX_set_padding(context, 0);
  EVP_EncryptUpdate(context, cipher, &written, block, 16);
  EVP_CIPHER_CTX_free(context);
  unsigned char text[32] = {};
  // 16 bytes become 24 characters and a closing zero, which fits the 32-byte buffer. The returned
  // length leaves the zero out.
  const int length = EVP_EncodeBlock(text, cipher, written);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

TEST_F(GameConfigTest, ReadsTheRecordsFromTheirKeys) {
  Ship({{"build_version", "2.4.1"},
        {"bi_name", "slots"},
        {"package_name", "com.example.reels"},
        {"email", "help@example.com"},
        {"oneSignal_AppID", "push-1"},
        {"Language_game_name", {{"Us", "Lucky Reels"}, {"Jp", "ラッキー"}}},
        {"confirm_conversion_need_count", "4"},
        {"libs",
         {{"max",
           {{"sdk_key", "sdk"},
            {"max_banner_ad_unit_id", "banner"},
            {"MREC_ad_unit_id", "mrec"},
            {"tallow_id", "tallow"},
            {"rewarded_ad_unit_id2", "rv2"}}},
          {"adjust", {{"app_id", "adj"}, {"events", {{"purchase", "ev1"}, {"level", 7}}}}},
          {"appsflyer", {{"dev_key", "dev"}}},
          {"tradplus", {{"applovin", "lovin"}, {"banner_ad_unit_id", "tp-banner"}}}}}});
  GameConfig& config = Config();

  ASSERT_TRUE(config.IsLoad());
  EXPECT_EQ(config.ConfigJsonNode()["bi_name"], "slots");
  EXPECT_EQ(config.version, "2.4.1");
  EXPECT_EQ(config.basic.bIName, "slots");
  // The name under "Us" is the one taken, although "Jp" is shipped as well.
  EXPECT_EQ(config.basic.gameName, "Lucky Reels");
  EXPECT_EQ(config.basic.email, "help@example.com");
  EXPECT_EQ(config.basic.oneSignalAppID, "push-1");
  EXPECT_EQ(config.basic.abTestServer, "") << "a missing key reads as empty";
  EXPECT_EQ(config.ConfirmConversionNeedCount, 4) << "an integer written as text counts";

  EXPECT_TRUE(config.max.Vaild);
  EXPECT_EQ(config.max.BannerAdUnitId, "banner");
  EXPECT_EQ(config.max.MRecAdUnitId, "mrec");
  EXPECT_EQ(config.max.TallowAppId, "tallow");
  EXPECT_EQ(config.max.RewardedAdUnitId2, "rv2");
  // A key missing inside a present object leaves its field empty and does not make the record
  // invalid.
  EXPECT_EQ(config.max.NmAppId, "");
  EXPECT_TRUE(config.max.FbLimits.empty());
  // The number 7 is kept as the text "7", so an event value may be written either way.
  EXPECT_EQ(config.adjust.events, (std::map<std::string, std::string>{{"level", "7"}, {"purchase", "ev1"}}));
  EXPECT_EQ(config.appsflyer.DevKey, "dev");
  EXPECT_EQ(config.tradPlus.AppLovinKey, "lovin");
  EXPECT_EQ(config.tradPlus.BannerAdUnitId, "tp-banner");
  // Records whose object is absent are not valid.
  EXPECT_FALSE(config.dataEye.Vaild);
  EXPECT_FALSE(config.facebook.Vaild);
}

TEST_F(GameConfigTest, H5KindsCountriesAndAddresses) {
  Ship({{"show_h5_forced", "YM,Gm"},
        {"ym_h5_country", "us,Br"},
        {"ym_url_us", "https://ym/us?{0}"},
        {"ad_ym_url_br", "https://ad-ym/br?{0}"},
        {"ym_url", "https://ym?{0}"},
        {"ad_ym_url", "https://ad-ym?{0}"},
        {"gm_url", "https://gm-without-countries"},
        {"show_h5_entrance", "ym,Wb"},
        {"wb_h5_country", "de"},
        {"wb_url_de", "https://wb/de"},
        {"ad_wb_url", "https://never-for-an-entrance"}});
  const H5Config& h5 = Config().h5Config;

  // Kinds are split at the commas and put in lower case, in the order they were shipped.
  EXPECT_EQ(h5.ShowH5Force, (std::vector<std::string>{"ym", "gm"}));
  // The ad_ addresses belong to forced kinds only. ym is in both lists and gets its own, while wb
  // is only an entrance, so ad_wb_url is ignored.
  EXPECT_EQ(h5.ShowH5Entrance, (std::vector<std::string>{"ym", "wb"}));
  // Country codes go to upper case and keep their order: "us,Br" gives US, then BR. gm is absent
  // because no gm_h5_country was shipped.
  EXPECT_EQ(h5.H5Country, (std::map<std::string, std::vector<std::string>>{{"wb", {"DE"}}, {"ym", {"US", "BR"}}}));
  // Country keys in lower case; a kind without countries gets no address.
  EXPECT_EQ(h5.H5Url, (std::map<std::string, std::string>{{"ym_us", "https://ym/us?{0}"},
                                                          {"ad_ym_br", "https://ad-ym/br?{0}"},
                                                          {"ym", "https://ym?{0}"},
                                                          {"ad_ym", "https://ad-ym?{0}"},
                                                          {"wb_de", "https://wb/de"}}));
}

TEST_F(GameConfigTest, H5RulesAreGroupedByCountryAndSortedAndBrokenEntriesDropped) {
  // An entry needs six parts, the last four of them integers. rv_US_x_1_1_1 fails on the x and
  // rv_US_1_1_1 has only five parts. br_rv_1_1_1_1 is well formed, so it is kept as type br for
  // country RV.
  Ship({{"show_h5_condition3", "rv_us_50_3_5_60,iv_US_80_3_2_30,br_rv_1_1_1_1,RV_us_10_1_9_0,rv_US_x_1_1_1,rv_US_1_1_1"}});
  const auto& rules = Config().h5Config.AdH5Datas;

  ASSERT_EQ(rules.size(), 2u);
  ASSERT_EQ(rules.count("US"), 1u);
  using Row = std::tuple<std::string, int, int>;
  // Fewer AdTimes come first, and among equals the higher NeedEcpm: 1/10, then 3/80, then 3/50.
  // RV_us joins the group because the type is lowered and the country raised.
  EXPECT_EQ(Summary(rules.at("US")), (std::vector<Row>{{"rv", 1, 10}, {"iv", 3, 80}, {"rv", 3, 50}}));
  EXPECT_EQ(rules.at("US")[1], (AdH5Rule{"iv", "US", 80, 3, 2, 30}));
  EXPECT_EQ(Summary(rules.at("RV")), (std::vector<Row>{{"br", 1, 1}}));
}

TEST(GameConfigParserTest, FacebookLimitsKeepOnlyNamedIntegers) {
  // xx has no separator and br_y no integer, so both are skipped without losing their neighbours.
  EXPECT_EQ(GameConfigParser::ParseFbLimits("all_5,us_3,xx,br_y"), (std::map<std::string, int>{{"ALL", 5}, {"US", 3}}));
  // Splitting gives an empty entry, "_", "de_-1" and another empty one. Only the third has both a
  // name and an integer, and a negative value is accepted.
  EXPECT_EQ(GameConfigParser::ParseFbLimits(",_,de_-1,"), (std::map<std::string, int>{{"DE", -1}}));
  EXPECT_TRUE(GameConfigParser::ParseFbLimits("").empty());
}

TEST_F(GameConfigTest, FacebookLimitsComeFromTheMaxRecord) {
  Ship({{"libs", {{"max", {{"fb_rv_limit", "all_5,us_3,xx,br_y"}}}}}});
  EXPECT_EQ(Config().max.FbLimits, (std::map<std::string, int>{{"ALL", 5}, {"US", 3}}));
}

// Whatever is wrong with the shipped configuration, it is logged without its
// text and every setting stays empty: the game starts on defaults.
TEST_F(GameConfigTest, AnUnreadableConfigurationIsLoggedAndLeavesDefaults) {
  // Both values contain the word "secret", so one search of the log finds either of them.
  const std::string secretSettings = R"({"bi_name":"secret-product","email":"secret@example.com"})";
  const std::string good = *GameConfigCipher::Encrypt(secretSettings, GameConfig::PASS_WORD);
  struct Case {
    const char* name;
    std::string asset;  // "" = no file at all
    const char* logged;
  };
  // Cutting three characters breaks the Base64 groups of four. 24 characters are whole groups but
  // decode to 18 bytes, which is no multiple of the 16-byte block. The last two rows decrypt
  // correctly and are refused only afterwards, hence their different message.
  const Case cases[] = {
      {"no asset", "", "没找到文件config_a"},
      {"wrong key", *GameConfigCipher::Encrypt(secretSettings, "0123456789abcdef"), "cannot be decrypted"},
      {"cut Base64", good.substr(0, good.size() - 3), "cannot be decrypted"},
      {"cut at a whole block", good.substr(0, 24), "cannot be decrypted"},
      {"not Base64", "%%%% not base64 %%%%", "cannot be decrypted"},
      {"bad padding", BlockWithoutPadding(GameConfig::PASS_WORD), "cannot be decrypted"},
      {"not JSON", *GameConfigCipher::Encrypt("{\"bi_name\": secret", GameConfig::PASS_WORD), "not a JSON object"},
      {"a list", *GameConfigCipher::Encrypt("[1,2]", GameConfig::PASS_WORD), "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The asset is read once, at the first access, so without a reset the later rows would see the
    // result of the first.
    ResetConfig();
    // Removed in every row, so that the row without an asset finds no file.
    std::filesystem::remove(dir_ / "assets" / "config_a");
    if (!c.asset.empty()) WriteAsset(c.asset);
    // Opened before Config(), because reading and logging happen inside that call.
    LogCapture log;
    GameConfig& config = Config();

    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(config.IsLoad());
    EXPECT_EQ(config.ConfigText(), "");
    EXPECT_TRUE(config.ConfigJsonNode().is_null());
    EXPECT_EQ(config.basic.bIName, "");
    EXPECT_FALSE(config.max.Vaild);
    EXPECT_FALSE(log.Contains("secret")) << "the settings never reach the log";
    EXPECT_FALSE(log.Contains(GameConfig::PASS_WORD)) << "nor does the key";
  }
}

TEST_F(GameConfigTest, TheAssetIsReleasedAfterReading) {
  Ship({{"bi_name", "slots"}});
  ASSERT_TRUE(Config().IsLoad());
  // The settings are loaded although the asset has left the cache, so they do not depend on it
  // staying there.
  EXPECT_FALSE(engine_->assets().IsCached(GameConfig::CONFIG_ASSET));
}

TEST(GameConfigCipherTest, RoundTripAndRefusals) {
  const std::string plain = R"({"email":"ü@example.com","n":[1,2,3]})";
  const auto wrapped = GameConfigCipher::Encrypt(plain, "kqvzhtw81964bmpe");
  ASSERT_TRUE(wrapped.has_value());
  // Base64 with its padding comes in groups of four characters; a line break in the output would
  // upset this.
  EXPECT_EQ(wrapped->size() % 4, 0u);
  EXPECT_EQ(GameConfigCipher::Decrypt(*wrapped, "kqvzhtw81964bmpe"), plain);
  // Line breaks around and inside the text (as an editor may leave them) are fine.
  EXPECT_EQ(GameConfigCipher::Decrypt("\n" + wrapped->substr(0, 8) + "\r\n" + wrapped->substr(8) + "\n",
                                      "kqvzhtw81964bmpe"),
            plain);

  GameConfigCipher::Failure failure;
  // The failure argument is optional: it receives the reason here and is left out in the calls
  // below.
  EXPECT_FALSE(GameConfigCipher::Encrypt(plain, "short", &failure));
  EXPECT_NE(failure.reason.find("16 bytes"), std::string::npos);
  // The first 16 bytes of this key are the right key, so cutting it to length would succeed. It
  // has to be refused instead.
  EXPECT_FALSE(GameConfigCipher::Decrypt(*wrapped, "kqvzhtw81964bmpe-too-long"));
  // Empty text is a failure, not an empty configuration.
  EXPECT_FALSE(GameConfigCipher::Decrypt("", "kqvzhtw81964bmpe"));
}

TEST(GameConfigQueryTest, QueryValuesCannotChangeTheRequest) {
  EXPECT_EQ(GameConfig::EncodeQueryValue("slots"), "slots");
  // Letters and ~ . _ - pass unchanged and the rest becomes % with two upper-case hex digits; a
  // space is %20, not a plus sign.
  EXPECT_EQ(GameConfig::EncodeQueryValue("a b&c=d/e?#%~._-"), "a%20b%26c%3Dd%2Fe%3F%23%25~._-");
  // This letter is two bytes in UTF-8, and each byte is escaped by itself.
  EXPECT_EQ(GameConfig::EncodeQueryValue("ü"), "%C3%BC");
  EXPECT_EQ(GameConfig::EncodeQueryValue("*"), "%2A");
  // Only the value is encoded; the slashes of the path and the "=" stay as they are.
  EXPECT_EQ(GameConfig::ProductInfoUrl("http://h:1", "x&y"),
            "http://h:1/prod-dataeye-api/dataeye/overseas/api/v1.0/queryProductInfo?biName=x%26y");
}

}  // namespace
