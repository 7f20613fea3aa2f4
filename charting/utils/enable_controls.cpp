/*
 * Sets each listed widget's enabled state, passing over null pointers in the list.
 */
#include "charting/utils/enable_controls.h"

#include <QWidget>

namespace lt {

void EnableControls(bool Enable, std::initializer_list<QWidget*> Controls) {
  for (QWidget* control : Controls)
    if (control) control->setEnabled(Enable);
}

}  // namespace lt
