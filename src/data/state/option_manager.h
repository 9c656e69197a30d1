#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/state/option_records.h"
#include "engine/rx/observable.h"
#include "foundation/singleton.h"

namespace farland {

// The player's settings, which every account on the device shares. Windows edit the records in place; a change lasts
// beyond this run only once its record is saved. The alerts that the notice settings govern are the options' own
// (`OptionAlerts`).
class OptionManager : public SingletonClass<OptionManager> {
 public:
  static constexpr const char* AUTO_OPTION = "autoOption";
  static constexpr const char* ITEM_OPTION = "itemOption";
  static constexpr const char* SEARCH_OPTION = "searchOption";
  static constexpr const char* CONTROL_OPTION = "controlOption";
  static constexpr const char* ENVIRONMENT_OPTION = "environmentOption";
  static constexpr const char* OUTPUT_OPTION = "outputOption";
  static constexpr const char* CHATTING_OPTION = "chattingOption";
  static constexpr const char* NOTICE_OPTION = "noticeOption";
  static constexpr const char* ACCOUNT_OPTION = "accountOption";
  static constexpr const char* EVENT_OPTION = "eventOption";

  void LoadOption();
  void SaveAutoOption() const;
  void SaveItemOption() const;
  void SaveSearchOption() const;
  void SaveControllOption() const;
  void SaveEnvironmentOption() const;
  void SaveOutputOption() const;
  void SaveChattingOption() const;
  void SaveNoticeOption() const;
  void SaveAccountOption() const;
  void SaveEventOption() const;

  std::string url_terms;
  std::string url_privacy;

  Observable<bool> AutoSetting;  // Automatic hunting; off in every new run.
  Observable<bool> UnitTitleSetting;
  Observable<bool> NpcTitleSetting;
  Observable<bool> OtherPlayerTitleSetting;

  // The player's own choices of the switches above, from the output page and the power-saving screen; each tells
  // its followers at once.
  void SetAutoHunting(bool on) { AutoSetting.Set(on); }
  void ShowPlayerTitles(bool shown) { UnitTitleSetting.Set(shown); }
  void ShowNpcTitles(bool shown) { NpcTitleSetting.Set(shown); }
  void ShowOtherPlayerTitles(bool shown) { OtherPlayerTitleSetting.Set(shown); }

  AutoOption autoOption;
  ItemOption itemOption;
  SearchOption searchOption;
  ControlOption controlOption;
  EnvironmentOption environmentOption;
  OutputOption outputOption;
  ChattingOption chattingOption;
  NoticeOption noticeOption;
  AccountOption accountOption;
  EventOption eventOption;

 private:
  void OnCreate() override;
};

}  // namespace farland
