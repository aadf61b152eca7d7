#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"
#include "ui/items/item_views.h"
#include "ui/items/items_viewer.h"

namespace Kordel::Script::UI::View::Component {
class MovementBackground;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::View::Component::Item {

// Name, description and the player's progress of one league.
class LeagueDataView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _leagueIcon;
  platform::Ref<Texts::ShadowedText> _leagueName;
  platform::Ref<Texts::ShadowedText> _leagueDescription;
  platform::Ref<Texts::ShadowedText> _playerProgress;

  LeagueDataView& SetLeagueIcon(const std::string& sprite);
  LeagueDataView& SetLeagueName(const std::string& name);
  LeagueDataView& SetLeagueDescription(const std::string& description);
  LeagueDataView& SetPlayerProgress(const std::string& progress);
};

// One row of the league ladder: its look, its milestone slots and the line to the next row.
class LeagueView : public platform::Behaviour {
 public:
  platform::Ref<MovementBackground> _background;
  platform::Ref<Viewers::RewardItemsViewerUIItemViewer> _rewardItemsViewer;
  platform::Ref<LeagueDataView> _leagueDataView;
  platform::Ref<platform::ui::Image> _leagueIcon;
  platform::Ref<Texts::ShadowedText> _openleagueText;
  platform::Ref<platform::GameObject> _leagueLine;

  MovementBackground* Background() const { return _background.Get(); }
  Viewers::RewardItemsViewerUIItemViewer* RewardItemsViewer() const { return _rewardItemsViewer.Get(); }
  LeagueDataView* GetLeagueDataView() const { return _leagueDataView.Get(); }

  LeagueView& SetLeagueIcon(const std::string& sprite);
  LeagueView& SetOpenLeagueText(const std::string& text);
  LeagueView& SetLeagueLineActive(bool active);
};

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Viewers {

// The league ladder's rows, in the order they were made.
class LeagueViewer : public ItemsViewerUI<Item::LeagueView> {};

}  // namespace Kordel::Script::UI::View::Component::Viewers
