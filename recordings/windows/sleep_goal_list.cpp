/*
 * Keeps the list labels and the index-to-hours formula in step: item k is 7 + 0.5·k hours.
 */
#include "recordings/windows/sleep_goal_list.h"

#include <QComboBox>

namespace lt {

void FillSleepGoalList(QComboBox* list) {
  list->addItems({QStringLiteral("7:00"), QStringLiteral("7:30"), QStringLiteral("8:00"), QStringLiteral("8:30"),
                  QStringLiteral("9:00"), QStringLiteral("9:30"), QStringLiteral("10:00")});
  // Index 2 is "8:00": 7 + 0.5 × 2 = 8.
  list->setCurrentIndex(2);
}

// For example, item 5 ("9:30") gives 7 + 2.5 = 9.5; callers check for -1 before calling.
float SleepGoalOfItem(int k) {
  return 7.0f + 0.5f * float(k);
}

}  // namespace lt
