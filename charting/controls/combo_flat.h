#pragma once
// A drop-down list that shows a flat frame while the mouse is outside it and it does
// not have the focus.

#include <QComboBox>

#include <string>

#include "platform/classes/component.h"

namespace lt {

class TCanvas;

class TComboFlat : public QComboBox, public TComponent {
public:
  // A list to choose from (no typing), 21 high, rows 13 high.
  explicit TComboFlat(TComponent* AOwner);
  ~TComboFlat() override;

  void Add(const std::string& Text);
  // An item that carries an object (not owned).
  void AddObject(const std::string& Text, TObject* Object);
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int Value) { setCurrentIndex(Value); }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  // The width of the dropped-down list.
  int GetDropWidth() const;
  void SetDropWidth(int Value);
  // The selected item's text, or empty.
  std::string CurrentItem() const;
  // The selected item's object, or none.
  TObject* SelectedObject() const;

  bool MouseInside() const { return FMouseInside; }

protected:
  // The flat frame over the platform's drawing.
  void DrawFlatFrame(TCanvas& Canvas);
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  bool FMouseInside = false;
  int FItemHeight = 13;
  int FDropWidth = 0;  // 0: as wide as the control
};

}  // namespace lt
