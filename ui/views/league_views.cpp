/*
 * Fills the views of a league ladder row and its data panel with ready-made strings, sprites and
 * one on/off flag. Each setter skips a reference that is not assigned and returns its own view, so
 * a caller can chain calls in any order on a partly wired view.
 */
#include "ui/views/league_views.h"

#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component::Item {

namespace {
// Gives the text setters one shared null check; an empty string is passed on like any other value,
// not skipped.
void Write(const platform::Ref<Texts::ShadowedText>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

LeagueDataView& LeagueDataView::SetLeagueIcon(const std::string& sprite) {
  if (_leagueIcon) _leagueIcon->sprite = sprite;
  return *this;
}

LeagueDataView& LeagueDataView::SetLeagueName(const std::string& name) {
  Write(_leagueName, name);
  return *this;
}

LeagueDataView& LeagueDataView::SetLeagueDescription(const std::string& description) {
  Write(_leagueDescription, description);
  return *this;
}

LeagueDataView& LeagueDataView::SetPlayerProgress(const std::string& progress) {
  Write(_playerProgress, progress);
  return *this;
}

LeagueView& LeagueView::SetLeagueIcon(const std::string& sprite) {
  if (_leagueIcon) _leagueIcon->sprite = sprite;
  return *this;
}

LeagueView& LeagueView::SetOpenLeagueText(const std::string& text) {
  Write(_openleagueText, text);
  return *this;
}

LeagueView& LeagueView::SetLeagueLineActive(bool active) {
  if (_leagueLine) _leagueLine->SetActive(active);
  return *this;
}

}  // namespace Kordel::Script::UI::View::Component::Item
