#pragma once

#include <string>
#include <vector>

#include "foundation/account/account_data.h"
#include "meta/skins/skin_type.h"
#include "platform/core/math.h"

// Look-up records set on the templates: a type or a place to a sprite, a colour or a text.
namespace Kordel::Script::UI::Provider {

struct PlaceMedalSpriteProvider {
  int Place = 0;
  std::string Sprite;
};

struct PlaceTextColorProvider {
  int Place = 0;
  std::string Title;
  platform::Color Color = platform::Color::White();
};

struct ProgressCollectableItemTypeOnSpriteProvider {
  Data::ProgressCollectableItemType Type = Data::ProgressCollectableItemType::Star;
  std::string Sprite;
};

struct SkinBackgroundOfTypeProvider {
  Meta::SkinType SkinType = Meta::SkinType::Default;
  std::string SkinBackground;
};

struct SkinTypeViewProvider {
  Meta::SkinType SkinType = Meta::SkinType::Default;
  std::string SkinTypeName;
  std::string SkinTypeIcon;
};

// The first entry whose key matches, or null.
template <class Entry, class Key, class Member>
const Entry* FindFirst(const std::vector<Entry>& entries, Member member, const Key& key) {
  for (const auto& entry : entries)
    if (entry.*member == key) return &entry;
  return nullptr;
}

}  // namespace Kordel::Script::UI::Provider
