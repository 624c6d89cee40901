#pragma once
// The rules of the H5 pages read from the configuration's H5Config, apart
// from the web view: which ad rules of a country qualify, which page
// addresses a kind has, how an address is filled in, the entrance kind
// behind the floating button, and which links leave the game.
//
// Country codes are taken in any case: the lists hold them in upper case,
// the address keys in lower case.

#include <functional>
#include <string>
#include <vector>

#include "config/GameConfigRecords.h"

namespace H5Rules {

// The kind whose addresses carry extra parameters and whose page handles
// the back key itself.
inline constexpr const char* kYmType = "ym";
// {1} of a "ym" ad address.
inline constexpr int kYmAdParameter = 10;

// The country's qualifying rules of the highest NeedEcpm, in their order
// (SelectH5Ad draws one of them). `todayShows` answers the shows of a kind today.
std::vector<AdH5Rule> CandidateRules(const H5Config& h5, const std::string& country,
                                     const std::function<int(const std::string& type)>& todayShows);

// The key of the ad page of a kind: the first of "ad_T_c", "ad_T", "T_c", "T"
// that H5Url has; empty when none.
std::string AdUrlKey(const H5Config& h5, const std::string& type, const std::string& country);
// The key of the entrance page: "T_c", then "T"; empty when none.
std::string EntranceUrlKey(const H5Config& h5, const std::string& type, const std::string& country);

// The entrance kinds the country may see behind the button.
std::vector<std::string> EntranceTypes(const H5Config& h5, const std::string& country);

// The ad page's address: {0} the advertising id; for "ym" also {1} = 10 and
// {2} the package name. Empty when the kind has no address.
std::string AdAddress(const H5Config& h5, const std::string& type, const std::string& country,
                      const std::string& advertisingId, const std::string& packageName);
// The entrance page's address: {0} the advertising id; for "ym" also {1} the icon index.
std::string EntranceAddress(const H5Config& h5, const std::string& type, const std::string& country,
                            const std::string& advertisingId, int iconIndex);

// A store page or a chat app's link: the page goes back and the link opens outside the game.
bool IsExternalLink(const std::string& url);

}  // namespace H5Rules
