/*
 * Fills leaderboard rows and ranks them by score. SortView orders the rows, gives each its place
 * and sends the player's place to a separate text, while SetFirstPlace hides the leader's row and
 * mirrors it in a view of its own. Sort before calling SetFirstPlace, because sorting makes the
 * top rows active again, even one hidden as the leader.
 */
#include "ui/items/leaderboard.h"

#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component::Item {

void PlaceMedalView::SetPlace(int place) {
  if (_placeText) _placeText->SetText(std::to_string(place));
  if (!_medalImage) return;
  // A matching entry wins over the default even when its own sprite is empty, and then the medal
  // is hidden.
  const auto* entry = Provider::FindFirst(_medalSpriteProviders, &Provider::PlaceMedalSpriteProvider::Place, place);
  std::string sprite = entry ? entry->Sprite : _defaultSprite;
  if (sprite.empty()) {
    _medalImage->GetGameObject().SetActive(false);
    return;
  }
  _medalImage->GetGameObject().SetActive(true);
  _medalImage->sprite = sprite;
  if (_needSetNativeSizeImage) _medalImage->SetNativeSize();
}

std::string GameMemberScore::MemberName() const { return _nameText ? _nameText->GetText() : std::string(); }

void GameMemberScore::SetMemberName(const std::string& name) {
  if (_nameText) _nameText->SetText(name);
}

void GameMemberScore::SetScore(int score) {
  _score = score;
  if (_scoreText) _scoreText->SetText(std::to_string(score));
}

void GameMemberScore::SetPlayerIndicator(bool isPlayer) {
  _isPlayer = isPlayer;
  if (_background) _background->color = isPlayer ? _playerBackgroundColor : _backgroundColor;
}

void GameMemberScore::SetPlace(int place) {
  if (_placeMedalView) _placeMedalView->SetPlace(place);
}

void GameMemberScore::DisableName(bool disabled) {
  _nameDisabled = disabled;
  if (_nameText) {
    _nameText->color(disabled ? _disableNameColor : _nameColor);
    _nameText->fontStyle(disabled ? platform::ui::FontStyle::Strikethrough : platform::ui::FontStyle::Normal);
  }
  // Fires last, so listeners find the flag and label already updated, and fires even when the
  // value has not changed.
  OnDisableName.Invoke(disabled);
}

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Viewers {

using Item::GameMemberScore;

namespace {
// Equal scores have no promised order.
bool HigherScore(const GameMemberScore& a, const GameMemberScore& b) { return a.Score() > b.Score(); }
}  // namespace

// Tied rows still get separate places: scores 50, 50, 30 become 1, 2, 3. StableSort has dropped
// empty references, so each row can be dereferenced here.
void GameMembersScoreView::SortView() {
  StableSort(HigherScore);
  for (std::size_t i = 0; i < _viewItems.size(); ++i) {
    GameMemberScore& row = *_viewItems[i];
    int place = static_cast<int>(i) + 1;
    row.GetGameObject().SetActive(static_cast<int>(i) < kShownRows);
    row.SetPlace(place);
    if (row.IsPlayer()) SetPlayerPlace(place);
  }
}

// A place without an entry leaves the previous text standing.
void GameMembersScoreView::SetPlayerPlace(int place) {
  const auto* entry = Provider::FindFirst(_placeTextColorProviders, &Provider::PlaceTextColorProvider::Place, place);
  if (entry && _playerPlaceText) _playerPlaceText->SetText(entry->Title, entry->Color);
}

void GameMembersScoreView::SetFirstPlace(GameMemberScore* row) {
  // The previous row is released first: the leader view stops following it and it becomes visible
  // again.
  if (_currentFirstPlace) {
    if (_firstPlaceView) _firstPlaceView->DisableName(false);
    _currentFirstPlace->OnDisableName.Remove(_followToken);
    _currentFirstPlace->GetGameObject().SetActive(true);
  }
  _currentFirstPlace = row;
  if (!row) return;
  row->GetGameObject().SetActive(false);
  if (!_firstPlaceView) return;
  GameMemberScore& leader = *_firstPlaceView;
  leader.SetMemberName(row->MemberName());
  // Copied before DisableName, which is what applies the colour to the label.
  leader._nameColor = row->_nameColor;
  leader.DisableName(row->IsNameDisabled());
  leader.SetScore(row->Score());
  leader.SetPlayerIndicator(row->IsPlayer());
  platform::Ref<GameMemberScore> follower(leader);
  _followToken = row->OnDisableName.Add([follower](bool disabled) {
    if (follower) follower->DisableName(disabled);
  });
}

void GameMembersResultView::SortView() { StableSort(HigherScore); }

}  // namespace Kordel::Script::UI::View::Component::Viewers
