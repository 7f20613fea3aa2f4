/*
 * One sunken, fixed-width label per panel, added in list order and kept so that an index is a
 * position in the constructor's list.
 */
#include "app/windows/status_bar.h"

#include <QLabel>

namespace lt {

TStatusBar::TStatusBar(const std::vector<std::pair<const char*, int>>& panels, QWidget* parent)
    : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (const auto& [text, width] : panels) {
    auto* panel = new QLabel(QString::fromLatin1(text));
    panel->setFixedWidth(width);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addWidget(panel);
    panels_.push_back(panel);
  }
}

// at() throws std::out_of_range for a bad index instead of reading past the panels.
QString TStatusBar::PanelText(int index) const { return panels_.at(std::size_t(index))->text(); }

void TStatusBar::SetPanelText(int index, const std::string& text) {
  panels_.at(std::size_t(index))->setText(QString::fromStdString(text));
}

void TStatusBar::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first; an empty OnClick is skipped.
  QStatusBar::mousePressEvent(event);
  if (OnClick) OnClick();
}

}  // namespace lt
