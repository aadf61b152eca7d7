#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/json_mapping.h"

namespace Offers {

// Identifies an offer; its product id is the application identifier plus the suffix below.
enum class SKU : std::int32_t {
  None = -1,
  NoAds = 0,
  MemePack = 1,
  PlushSkin = 2,
  NovaSkin = 3,
  GraySkin = 4,
  MeowSkin = 5,
  HouseEmotion = 6,
  HorseDanceEmotion = 7,
  TwerkEmotion = 8,
  AmusementParkTwoMap = 9,
  FernSkin = 10,
  CactusSkin = 11,
  BananaSkin = 12,
  AmusementParkMap = 13,
};

constexpr auto EnumMembers(SKU) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{SKU::None, "None"},
                    EnumMember{SKU::NoAds, "NoAds"},
                    EnumMember{SKU::MemePack, "MemePack"},
                    EnumMember{SKU::PlushSkin, "PlushSkin"},
                    EnumMember{SKU::NovaSkin, "NovaSkin"},
                    EnumMember{SKU::GraySkin, "GraySkin"},
                    EnumMember{SKU::MeowSkin, "MeowSkin"},
                    EnumMember{SKU::HouseEmotion, "HouseEmotion"},
                    EnumMember{SKU::HorseDanceEmotion, "HorseDanceEmotion"},
                    EnumMember{SKU::TwerkEmotion, "TwerkEmotion"},
                    EnumMember{SKU::AmusementParkTwoMap, "AmusementParkTwoMap"},
                    EnumMember{SKU::FernSkin, "FernSkin"},
                    EnumMember{SKU::CactusSkin, "CactusSkin"},
                    EnumMember{SKU::BananaSkin, "BananaSkin"},
                    EnumMember{SKU::AmusementParkMap, "AmusementParkMap"}};
}

enum class OfferState : std::int32_t { Inactive = 0, Active = 1, Purchased = 2, Suspend = 3, Unavailable = 4, Restored = 5 };

constexpr auto EnumMembers(OfferState) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{OfferState::Inactive, "Inactive"},   EnumMember{OfferState::Active, "Active"},
                    EnumMember{OfferState::Purchased, "Purchased"}, EnumMember{OfferState::Suspend, "Suspend"},
                    EnumMember{OfferState::Unavailable, "Unavailable"}, EnumMember{OfferState::Restored, "Restored"}};
}

// The member name ("NoAds"); the decimal value for a number outside the enumeration.
std::string ToString(SKU sku);
std::string ToString(OfferState state);
// The SKU of a member name; none for an unknown text.
bool TryParseSku(std::string_view name, SKU& sku);

// Every change of offer state the offers allow; any other is refused.
bool IsOfferStateChangeAllowed(OfferState from, OfferState to);

class OfferSKUExtensions {
 public:
  // The product id: the application identifier plus the SKU's suffix, or the member name for a
  // SKU without a suffix.
  static std::string GetSKUString(SKU sku);
  // The SKU of a product id; `None` for a text that is no offer's product id, so that a store
  // report for an unknown product is refused instead of taken for the no-ads offer.
  static SKU GetSKUByString(std::string_view productId);
};

}  // namespace Offers
