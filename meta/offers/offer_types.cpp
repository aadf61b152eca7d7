/*
 * Converts offers and their states to and from text, and decides which state changes are legal.
 * Member names come from the EnumMembers tables, while product ids are put together from the
 * application identifier and a fixed suffix. Both product id directions use SuffixOf, so they
 * cannot drift apart.
 */
#include "meta/offers/offer_types.h"

#include <utility>
#include <vector>

#include "platform/engine/application.h"

namespace Offers {

namespace {

// E{} serves only to pick the right EnumMembers overload; its value is not used.
template <typename E>
std::string NameOf(E value) {
  for (const auto& member : EnumMembers(E{}))
    if (member.value == value) return std::string(member.name);
  return std::to_string(static_cast<std::int32_t>(value));
}

// Null marks a SKU without a product id of its own. Changing a suffix changes the id that
// GetSKUByString recognises.
const char* SuffixOf(SKU sku) {
  switch (sku) {
    case SKU::NoAds: return "_noads";
    case SKU::MemePack: return "_memepack";
    case SKU::PlushSkin: return "_plush";
    case SKU::NovaSkin: return "_novaskin";
    case SKU::GraySkin: return "_gray";
    case SKU::MeowSkin: return "_meow";
    case SKU::HouseEmotion: return "_house_emo";
    case SKU::HorseDanceEmotion: return "_horsedance_emo";
    case SKU::TwerkEmotion: return "_twerk_emo";
    case SKU::FernSkin: return "_fern";
    case SKU::CactusSkin: return "_cactus";
    case SKU::BananaSkin: return "_banana";
    case SKU::AmusementParkMap: return "_amusement_park";
    case SKU::None:
    case SKU::AmusementParkTwoMap: return nullptr;
  }
  return nullptr;
}

}  // namespace

std::string ToString(SKU sku) { return NameOf(sku); }
std::string ToString(OfferState state) { return NameOf(state); }

// The match is exact and case-sensitive, and "None" counts as a name. On failure `sku` keeps its
// former value.
bool TryParseSku(std::string_view name, SKU& sku) {
  for (const auto& member : EnumMembers(SKU{}))
    if (member.name == name) {
      sku = member.value;
      return true;
    }
  return false;
}

// No row allows a change to the same state or back to Inactive. A Purchased offer cannot become
// Active directly, but Purchased to Suspend to Active is allowed.
bool IsOfferStateChangeAllowed(OfferState from, OfferState to) {
  using S = OfferState;
  switch (from) {
    case S::Inactive: return to == S::Active || to == S::Suspend || to == S::Restored || to == S::Purchased;
    case S::Active: return to == S::Purchased || to == S::Suspend || to == S::Unavailable || to == S::Restored;
    case S::Purchased: return to == S::Suspend || to == S::Unavailable;
    case S::Suspend: return to == S::Active || to == S::Unavailable;
    case S::Unavailable: return to == S::Active || to == S::Suspend;
    case S::Restored: return to == S::Suspend;
  }
  return false;
}

std::string OfferSKUExtensions::GetSKUString(SKU sku) {
  const char* suffix = SuffixOf(sku);
  if (!suffix) return ToString(sku);
  return platform::Application::Identifier() + suffix;
}

// SKUs without a suffix are passed over, so "AmusementParkTwoMap" gives None although GetSKUString
// produces that text.
SKU OfferSKUExtensions::GetSKUByString(std::string_view productId) {
  // The application identifier may change in a run (tests set it), so the table is not cached.
  for (const auto& member : EnumMembers(SKU{}))
    if (SuffixOf(member.value) && GetSKUString(member.value) == productId) return member.value;
  return SKU::None;
}

}  // namespace Offers
