#pragma once
// The main window's status bar: fixed-width text panels; a click anywhere on it is
// reported as one event.

#include <QStatusBar>

#include <functional>
#include <vector>

class QLabel;

namespace lt {

class TStatusBar : public QStatusBar {
  Q_OBJECT
public:
  // One panel per (initial text, width in pixels).
  TStatusBar(const std::vector<std::pair<const char*, int>>& panels, QWidget* parent);

  QString PanelText(int index) const;
  void SetPanelText(int index, const std::string& text);

  std::function<void()> OnClick;

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  std::vector<QLabel*> panels_;
};

}  // namespace lt
