#pragma once
// The list of sleep goals both goal windows offer: "7:00" to "10:00" in half hours.

class QComboBox;

namespace lt {

// Fills the combo box and preselects "8:00".
void FillSleepGoalList(QComboBox* list);
// Hours of list item k.
float SleepGoalOfItem(int k);

}  // namespace lt
