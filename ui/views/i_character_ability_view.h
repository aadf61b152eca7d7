#pragma once

// The members hold the view's interface, so it lives with them.
#include "characters/game_member/i_character_ability_view.h"
