/*
 * Pushes a name or colour to the label when one is assigned and stores it either way, so the
 * getters work without a label.
 */
#include "characters/game_member/game_member_view.h"

namespace Kordel::Script::Core::GameMember::View {

GameMemberView& GameMemberView::SetName(const std::string& name) {
  _name = name;
  if (_nameGameMember) _nameGameMember->SetText(name);
  return *this;
}

GameMemberView& GameMemberView::SetColorName(platform::Color color) {
  if (_nameGameMember) _nameGameMember->color = color;
  _baseColor = color;
  _color = color;
  return *this;
}

}  // namespace Kordel::Script::Core::GameMember::View
