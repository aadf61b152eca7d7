#pragma once

namespace Kordel::Script::Core::Ascendo {

// The map variants: tsunami, colour run, glass bridge, orb map, quest run and jump rope.
void RegisterVariantTypes();

}  // namespace Kordel::Script::Core::Ascendo
