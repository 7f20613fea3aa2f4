#pragma once
// "Alarm Schedule" and its "AlarmEdit" window: the list of up to ten alarm times in
// AlarmTable that an initialisation sends to a recorder. An alarm whose hour carries 0x40
// is a menu alarm (the recorder asks for a menu entry when it rings).

#include <cstdint>

#include "link/windows/connection_prompts.h"

class QCheckBox;
class QListWidget;
class QTimeEdit;

namespace lt {

inline constexpr std::uint8_t kMenuAlarmBit = 0x40;

// What the edit window leaves for the schedule: the hour (with kMenuAlarmBit for a menu
// alarm), the minute, and 1 when it was cancelled.
extern std::uint8_t AlarmEditHour;
extern std::uint8_t AlarmEditMinute;
extern std::uint8_t AlarmEditCancelled;

class TAlarmEdit : public Form {
  Q_OBJECT
public:
  explicit TAlarmEdit(QWidget* parent = nullptr);
  void OKBtnClick();
  void CancelBtnClick();

  QLabel* Label1;
  QTimeEdit* DateTimePicker1;
  QCheckBox* CheckBox1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

public slots:
  void reject() override;
};

class TAlarmSchedule : public PromptForm {
  Q_OBJECT
public:
  explicit TAlarmSchedule(QWidget* parent = nullptr);
  void FormShow() override;
  void RefreshAlarmList();
  void AddBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  void ClearBtnClick();
  void FinishedBtnClick();

  QListWidget* AlarmListBox;
  QPushButton* AddBtn;
  QPushButton* DeleteBtn;
  QPushButton* EditBtn;
  QPushButton* FinishedBtn;
  QPushButton* ClearBtn;

private:
  // The row chosen in the list when it names an alarm of the table, else -1.
  int SelectedAlarm() const;
};

inline TAlarmEdit& AlarmEdit() { return GlobalForm<TAlarmEdit>::instance(); }
inline TAlarmSchedule& AlarmSchedule() { return GlobalForm<TAlarmSchedule>::instance(); }

}  // namespace lt
