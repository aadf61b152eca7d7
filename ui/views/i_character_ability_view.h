#pragma once

// The interface lives with the abilities that drive it; the HUD view implements it.
#include "characters/abilities/i_character_ability_view.h"
