#pragma once

#include <array>
#include <string_view>

#include "platform/codec/json_mapping.h"

namespace Kordel::Script::Analytics {

// The first-time-user-experience steps; the member name is the status text sent.
enum class FTUEEventStatus {
  await_game_start = 0,
  main_menu_click_prison = 1,
  choice_character = 2,
  first_move = 3,
  first_jump = 4,
  first_checkpoint = 5,
};

constexpr auto EnumMembers(FTUEEventStatus) {
  using platform::codec::EnumMember;
  using S = FTUEEventStatus;
  return std::array{EnumMember{S::await_game_start, "await_game_start"},
                    EnumMember{S::main_menu_click_prison, "main_menu_click_prison"},
                    EnumMember{S::choice_character, "choice_character"},
                    EnumMember{S::first_move, "first_move"},
                    EnumMember{S::first_jump, "first_jump"},
                    EnumMember{S::first_checkpoint, "first_checkpoint"}};
}

// The member name; empty for a value without one.
constexpr std::string_view ToString(FTUEEventStatus status) {
  for (const auto& member : EnumMembers(status))
    if (member.value == status) return member.name;
  return {};
}

}  // namespace Kordel::Script::Analytics
