#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// One unit in the search window. Its number also stands on the unit's title bar.
class SearchSlot : public Component {
 public:
  // A pinned slot keeps its unit. An `index` of -1 shows no number.
  void SetTargetSlot(int32_t targetId, int32_t index);
  // Frees the slot, a pinned one only with `clearAll`.
  void Init(bool clearAll);
  void Remove();
  void Select(bool selected);
  bool CheckExistTarget() const { return EntityId > 0; }

  int32_t EntityId = -1;

 private:
  void OnClick_Target();

  Control<Button> _Target{this, "Target", &SearchSlot::OnClick_Target};
  Control<Text> _Name{this, "Name"};
  Control<Text> _Number{this, "Number"};
  Control<Toggle> _Pin{this, "Pin"};
  Control<SceneObject> _Select{this, "Select"};
  Control<Image> _GuildMark{this, "GuildMark"};
};

// The units that the last search found, and the party's shared target.
class SearchUI : public SingletonClassWithoutDontDestroy<SearchUI> {
 public:
  void OnUI(bool value);
  void Init(bool clearAll);
  // False when the list is full.
  bool AddItem(int32_t entityId);
  void RemoveItem(int32_t entityId);
  // Says so when the list is empty.
  void CheckNotice();
  // The list holds what a search found, and when empty says that nothing was found rather than how to search.
  void ShowSearched();
  // Lights the slot of the unit under attack.
  void SetTarget(int32_t entityId, bool check);

  void AddPartyItem(int32_t entityId);
  void RemovePartyItem();

 private:
  void OnStart() override;
  void CheckPartyTargetShow(int64_t partySeq);
  // -1 when no slot holds it.
  int IndexOf(int32_t entityId) const;

  Control<SceneObject> _Base{this, "Base"};
  Control<Text> _searchNocite{this, "SearchNotice"};
  Control<SearchSlot> _partiTarget{this, "PartySlot"};
  Controls<SearchSlot> ItemSlots{this, "TargetRoot"};
  // Since the list was last cleared whole, a search has filled it.
  bool _Searched = false;
};

}  // namespace farland
