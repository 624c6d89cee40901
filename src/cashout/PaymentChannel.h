#pragma once
// The payment channels a cash-out can be paid through. The member name picks
// the channel's sprites ("Card_Paypal", "Icon_Paypal", "card_logo_Paypal") and
// is what the `Country` sheet lists; the value indexes the stored account
// texts. `Count` is the number of channels, not a channel.

#include <optional>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"

enum class PaymentChannel : int {
  Paypal = 0,
  PayPay = 1,
  Npay = 2,
  Paytm = 3,
  Yandex = 4,
  OVO = 5,
  CashS = 6,
  WebMoney = 7,
  DANA = 8,
  Pagseguro = 9,
  Picpay = 10,
  MercadoPago = 11,
  Granpay = 12,
  Gcash = 13,
  SCB = 14,
  TrueMoney = 15,
  QIWI = 16,
  OXXO = 17,
  ZaloPay = 18,
  Boost = 19,
  Momo = 20,
  Amazon = 21,
  GooglePlay = 22,
  PlayStation = 23,
  Steam = 24,
  Walmart = 25,
  Count = 26,
};

template <>
struct EnumNames<PaymentChannel> {
  static constexpr EnumMember<PaymentChannel> Members[] = {
      {PaymentChannel::Paypal, "Paypal"},       {PaymentChannel::PayPay, "PayPay"},
      {PaymentChannel::Npay, "Npay"},           {PaymentChannel::Paytm, "Paytm"},
      {PaymentChannel::Yandex, "Yandex"},       {PaymentChannel::OVO, "OVO"},
      {PaymentChannel::CashS, "CashS"},         {PaymentChannel::WebMoney, "WebMoney"},
      {PaymentChannel::DANA, "DANA"},           {PaymentChannel::Pagseguro, "Pagseguro"},
      {PaymentChannel::Picpay, "Picpay"},       {PaymentChannel::MercadoPago, "MercadoPago"},
      {PaymentChannel::Granpay, "Granpay"},     {PaymentChannel::Gcash, "Gcash"},
      {PaymentChannel::SCB, "SCB"},             {PaymentChannel::TrueMoney, "TrueMoney"},
      {PaymentChannel::QIWI, "QIWI"},           {PaymentChannel::OXXO, "OXXO"},
      {PaymentChannel::ZaloPay, "ZaloPay"},     {PaymentChannel::Boost, "Boost"},
      {PaymentChannel::Momo, "Momo"},           {PaymentChannel::Amazon, "Amazon"},
      {PaymentChannel::GooglePlay, "GooglePlay"}, {PaymentChannel::PlayStation, "PlayStation"},
      {PaymentChannel::Steam, "Steam"},         {PaymentChannel::Walmart, "Walmart"},
      {PaymentChannel::Count, "Count"},
  };
};

constexpr int PAYMENT_CHANNEL_COUNT = static_cast<int>(PaymentChannel::Count);

// A stored channel value that names a real channel (not `Count`, not negative).
std::optional<PaymentChannel> ChannelFromValue(int value);

// The cash catalogue's channels for a country: the members its `Country` row
// names, in that order (unknown names and `Count` skipped, each once), then
// the usual six not yet listed.
std::vector<PaymentChannel> CashChannelsFor(const std::vector<std::string_view>& countryNames);

// The gift-card brands of the gold catalogue.
const std::vector<PaymentChannel>& GoldChannels();
