#pragma once

namespace Kordel::Script {

// Registers the screens' widget and view components with the content type registry, so view
// templates can name them. Also registers the canvas types they stand on. Safe to call more
// than once.
void RegisterUiTypes();
// The chest window, the main menu and its popups, with the slots they fill; called by RegisterUiTypes.
void RegisterMenuScreenTypes();
// The shops, the wheel of fortune, the league rewards and the starter skin choice; called by RegisterUiTypes.
void RegisterShopScreenTypes();
// The offer popups and the developer tools; called by RegisterUiTypes.
void RegisterOfferScreenTypes();

}  // namespace Kordel::Script
