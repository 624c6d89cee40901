// The H5 rules apart from the web view: which ad rules of a country are
// candidates, which address a kind's page gets, and which links leave the game.

#include <gtest/gtest.h>

#include <map>

#include "ads/H5Rules.h"

namespace {

// The country is fixed to US, so a test varies just the kind, the ask and the daily limit.
AdH5Rule H5RulesRule(const std::string& type, int needEcpm, int perDay = 3) {
  return AdH5Rule{type, "US", needEcpm, 0, perDay, 0};
}

// Kinds a..d shown as ads in US, each with an address.
H5Config H5RulesConfig(std::vector<AdH5Rule> rules) {
  // Each kind starts out passing the filters on the forced list, the country and the address. A
  // case then takes one of these away and sees which kinds remain.
  H5Config h5;
  for (const char* type : {"a", "b", "c", "d"}) {
    h5.ShowH5Force.push_back(type);
    h5.H5Country[type] = {"US", "BR"};
    h5.H5Url[std::string("ad_") + type] = std::string("http://pages/") + type + "?id={0}";
  }
  h5.AdH5Datas["US"] = std::move(rules);
  return h5;
}

// Keeps the order of the rules, so the comparisons check the order of the candidates too.
std::vector<std::string> H5RulesTypes(const std::vector<AdH5Rule>& rules) {
  std::vector<std::string> types;
  for (const AdH5Rule& rule : rules) types.push_back(rule.Type);
  return types;
}

// The walk keeps the highest ask so far. For 50, 80, 80, 30 the first 80 replaces the 50, the
// second joins it and the 30 ends the walk, which leaves b and c. For 80, 30, 80 the walk ends at
// the 30, so the last rule is not reached although it asks as much as the first.
TEST(H5RulesTest, CandidatesAreTheQualifyingRulesOfTheHighestAskSeenBeforeACheaperOne) {
  struct Case {
    const char* name;
    H5Config h5;
    std::string country;
    std::map<std::string, int> shows;
    std::vector<std::string> expected;
  };
  H5Config emptyForced = H5RulesConfig({H5RulesRule("a", 50)});
  emptyForced.ShowH5Force.clear();
  H5Config notListed = H5RulesConfig({H5RulesRule("a", 80), H5RulesRule("b", 80)});
  // Rule a still applies to US, but its kind is now listed for BR alone, so it is passed over and
  // b with the same ask remains.
  notListed.H5Country["a"] = {"BR"};
  H5Config noAddress = H5RulesConfig({H5RulesRule("a", 80), H5RulesRule("b", 80)});
  noAddress.H5Url.erase("ad_a");
  H5Config countryAddress = H5RulesConfig({H5RulesRule("a", 80)});
  // Replaces the whole map, so no "ad_" address is left and the key made of kind and country has
  // to do.
  countryAddress.H5Url = {{"a_us", "http://pages/a-us"}};
  const Case cases[] = {
      {"CountryWithoutRules", H5RulesConfig({H5RulesRule("a", 50)}), "DE", {}, {}},
      {"EmptyForcedList", emptyForced, "US", {}, {}},
      {"FiftyEightyEightyThirty", H5RulesConfig({H5RulesRule("a", 50), H5RulesRule("b", 80), H5RulesRule("c", 80),
                                                 H5RulesRule("d", 30)}),
       "US", {}, {"b", "c"}},
      {"LowerCaseCountry", H5RulesConfig({H5RulesRule("a", 80), H5RulesRule("b", 50)}), "us", {}, {"a"}},
      {"CheaperRuleEndsTheWalk", H5RulesConfig({H5RulesRule("a", 80), H5RulesRule("b", 30), H5RulesRule("c", 80)}),
       "US", {}, {"a"}},
      {"CountryNotListedForTheKind", notListed, "US", {}, {"b"}},
      {"KindWithoutAddress", noAddress, "US", {}, {"b"}},
      {"CountryAddressIsEnough", countryAddress, "US", {}, {"a"}},
      {"DailyLimitReached", H5RulesConfig({H5RulesRule("a", 80, 3), H5RulesRule("b", 80, 3)}), "US", {{"a", 3}},
       {"b"}},
  };
  for (const Case& c : cases) {
    // A kind without an entry counts as not shown today. In the daily limit case a has 3 shows of
    // 3 and drops out, while b has 0 and stays.
    const auto shows = [&c](const std::string& type) {
      const auto found = c.shows.find(type);
      return found == c.shows.end() ? 0 : found->second;
    };
    EXPECT_EQ(H5RulesTypes(H5Rules::CandidateRules(c.h5, c.country, shows)), c.expected)
        << c.name;
  }
}

TEST(H5RulesTest, AddressesTakeTheFirstKeyThereIsAndFillTheIdAsData) {
  H5Config h5;
  // For an ad, keys with the "ad_" prefix win over plain ones: "ym" in US takes "ad_ym" although
  // "ym_us" names the country. "xx" has a prefixed key for BR only, so US falls back to the plain
  // "xx".
  h5.H5Url = {{"ym", "http://p/ym?gaid={0}&n={1}&pkg={2}"},
              {"ym_us", "http://p/ym-us?gaid={0}&icon={1}"},
              {"ad_ym", "http://p/ad-ym?gaid={0}&n={1}&pkg={2}"},
              {"ad_xx_br", "http://p/xx-br?gaid={0}"},
              {"xx", "http://p/xx?gaid={0}"}};
  struct Case {
    std::string type, country, adid, expected;
  };
  // The id is percent-encoded before it goes in: & becomes %26, = becomes %3D and / becomes %2F,
  // while dots stay. An id holding such characters thus remains one value of gaid and adds no
  // parameter.
  const Case adCases[] = {
      {"ym", "US", "id-1", "http://p/ad-ym?gaid=id-1&n=10&pkg=com.slots.luckyreels"},
      {"xx", "BR", "id-1", "http://p/xx-br?gaid=id-1"},
      {"xx", "US", "id-1", "http://p/xx?gaid=id-1"},
      {"xx", "US", "a&b=c/../d", "http://p/xx?gaid=a%26b%3Dc%2F..%2Fd"},
      {"zz", "US", "id-1", ""},
  };
  for (const Case& c : adCases)
    EXPECT_EQ(H5Rules::AdAddress(h5, c.type, c.country, c.adid, "com.slots.luckyreels"), c.expected)
        << c.type << " " << c.country;
  EXPECT_EQ(H5Rules::AdUrlKey(h5, "ym", "us"), "ad_ym");
  // The entrance page uses the kind's own keys and, for "ym", the icon index.
  EXPECT_EQ(H5Rules::EntranceAddress(h5, "ym", "US", "id-1", 4), "http://p/ym-us?gaid=id-1&icon=4");
  // There is no "ym_de", so the plain key is used. The entrance fills {0} and {1} alone, and {2}
  // stays in the text as it is.
  EXPECT_EQ(H5Rules::EntranceAddress(h5, "ym", "DE", "id-1", 4), "http://p/ym?gaid=id-1&n=4&pkg={2}");
  // "ad_ym" begins with this kind, but a key has to match as a whole, so nothing is found.
  EXPECT_EQ(H5Rules::EntranceUrlKey(h5, "ad", "US"), "");
}

TEST(H5RulesTest, EntranceKindsNeedTheCountryAndAnAddress) {
  // The results keep the order of ShowH5Entrance. In US, "ym" counts through its country key and
  // "news" drops out because it lists BR alone. DE is in no list, so plain addresses do not help
  // there.
  H5Config h5;
  h5.ShowH5Entrance = {"ym", "game", "news"};
  h5.H5Country = {{"ym", {"US"}}, {"game", {"US", "BR"}}, {"news", {"BR"}}};
  h5.H5Url = {{"ym_us", "http://p/ym"}, {"game", "http://p/game"}, {"news", "http://p/news"}};
  EXPECT_EQ(H5Rules::EntranceTypes(h5, "us"), (std::vector<std::string>{"ym", "game"}));
  EXPECT_EQ(H5Rules::EntranceTypes(h5, "BR"), (std::vector<std::string>{"game", "news"}));
  EXPECT_TRUE(H5Rules::EntranceTypes(h5, "DE").empty());
}

TEST(H5RulesTest, StoreAndChatLinksLeaveTheGame) {
  // A store link needs both the store's host and its app path: the same host with /about stays
  // inside, and so does another host with /store/ in its path. The tg scheme counts with or
  // without the slashes.
  const std::pair<const char*, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"http://play.google.com/store/apps/details?id=x", true},
      {"zalo://conversation?id=1", true},
      {"line://ti/p/abc", true},
      {"whatsapp://send?text=hi", true},
      {"tg:resolve?domain=x", true},
      {"tg://resolve?domain=x", true},
      {"lazada://open", true},
      {"https://play.google.com/about", false},
      {"https://example.com/store/", false},
      {"http://127.0.0.1:8080/h5/offer.html", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& [url, external] : cases) EXPECT_EQ(H5Rules::IsExternalLink(url), external) << url;
}

}  // namespace
