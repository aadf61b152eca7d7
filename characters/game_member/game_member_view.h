/*
 * Keeps a character's displayed name and colour beside an optional text label, with setters that
 * return the view so calls can be chained.
 */
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::GameMember::View {

// The name label over a character.
class GameMemberView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> _nameGameMember;
  // SetColorName writes this together with _color; DisplayColor reads only _color.
  platform::Color _baseColor = platform::Color::White();
  std::string _name;
  platform::Color _color = platform::Color::White();

  const std::string& DisplayName() const { return _name; }
  platform::Color DisplayColor() const { return _color; }
  GameMemberView& SetName(const std::string& name);
  GameMemberView& SetColorName(platform::Color color);
};

}  // namespace Kordel::Script::Core::GameMember::View
