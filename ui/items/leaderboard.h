#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"
#include "ui/items/items_viewer.h"
#include "ui/items/providers.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Component::Item {

// A place number with its medal, or the default sprite, or no medal at all.
class PlaceMedalView : public platform::Behaviour {
 public:
  platform::Ref<Texts::ShadowedText> _placeText;
  platform::Ref<platform::ui::Image> _medalImage;
  bool _needSetNativeSizeImage = false;
  std::string _defaultSprite;
  std::vector<Provider::PlaceMedalSpriteProvider> _medalSpriteProviders;

  void SetPlace(int place);
};

// One leaderboard row. The name label and its colour stand in for the game member's own view.
class GameMemberScore : public platform::Behaviour {
 public:
  platform::Ref<Texts::TextWrapper> _nameText;
  platform::Color _nameColor{1, 1, 1, 1};
  platform::Ref<Texts::TextWrapper> _scoreText;
  platform::Ref<platform::ui::Image> _background;
  platform::Color _backgroundColor{1, 1, 1, 1};
  platform::Color _playerBackgroundColor{1, 1, 1, 1};
  platform::Color _disableNameColor{0.5f, 0.5f, 0.5f, 1};
  platform::Ref<PlaceMedalView> _placeMedalView;
  platform::CallbackList<bool> OnDisableName;

  int Score() const { return _score; }
  bool IsPlayer() const { return _isPlayer; }
  bool IsNameDisabled() const { return _nameDisabled; }
  std::string MemberName() const;

  void SetMemberName(const std::string& name);
  void SetScore(int score);
  void SetPlayerIndicator(bool isPlayer);
  void SetPlace(int place);
  void DisableName(bool disabled);

 private:
  int _score = 0;
  bool _isPlayer = false;
  bool _nameDisabled = false;
};

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Viewers {

// The top three by score, with medals, the leader also shown apart, and the player's place.
class GameMembersScoreView : public ItemsViewerUI<Item::GameMemberScore> {
 public:
  static constexpr int kShownRows = 3;
  platform::Ref<Item::GameMemberScore> _firstPlaceView;
  std::vector<Provider::PlaceTextColorProvider> _placeTextColorProviders;
  platform::Ref<Texts::ShadowedText> _playerPlaceText;

  void SortView() override;
  void SetPlayerPlace(int place);
  void SetFirstPlace(Item::GameMemberScore* row);
  Item::GameMemberScore* CurrentFirstPlace() const { return _currentFirstPlace.Get(); }

 private:
  platform::Ref<Item::GameMemberScore> _currentFirstPlace;
  platform::CallbackList<bool>::Token _followToken{};
};

// Every row by score, highest first.
class GameMembersResultView : public ItemsViewerUI<Item::GameMemberScore> {
 public:
  void SortView() override;
};

}  // namespace Kordel::Script::UI::View::Component::Viewers
