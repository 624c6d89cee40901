/*
 * Checks stored channel numbers and builds the ordered channel lists that the catalogues offer.
 */
#include "cashout/PaymentChannel.h"

#include <algorithm>

std::optional<PaymentChannel> ChannelFromValue(int value) {
  if (value < 0 || value >= PAYMENT_CHANNEL_COUNT) return std::nullopt;
  return static_cast<PaymentChannel>(value);
}

std::vector<PaymentChannel> CashChannelsFor(const std::vector<std::string_view>& countryNames) {
  std::vector<PaymentChannel> list;
  // Every entry goes through this check, so the first mention of a channel fixes its place. A
  // country naming OVO and then Paypal gets OVO, Paypal, PayPay, Npay, Paytm, Yandex.
  auto add = [&list](PaymentChannel channel) {
    if (std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
  };
  for (std::string_view name : countryNames)
    if (const auto channel = ParseEnum<PaymentChannel>(name); channel && *channel != PaymentChannel::Count)
      add(*channel);
  for (PaymentChannel usual : {PaymentChannel::Paypal, PaymentChannel::PayPay, PaymentChannel::Npay,
                               PaymentChannel::Paytm, PaymentChannel::Yandex, PaymentChannel::OVO})
    add(usual);
  return list;
}

const std::vector<PaymentChannel>& GoldChannels() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<PaymentChannel> brands = {PaymentChannel::GooglePlay, PaymentChannel::PlayStation,
                                                     PaymentChannel::Steam, PaymentChannel::Walmart};
  return brands;
}
