/*
 * A combo box that cannot be edited; its dropped-down rows take their height from ItemHeight
 * through an item delegate. Whenever the mouse is outside and the control lacks focus, it paints a
 * flat frame over the platform's drawing. The enter, leave and focus handlers keep FMouseInside
 * current and ask for a repaint, and paintEvent uses that to choose between the plain look and the
 * flat one.
 */
#include "charting/controls/combo_flat.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

#include "platform/graphics/canvas.h"

namespace lt {

namespace {

// Rows of the dropped-down list at the control's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
  ItemHeightDelegate(const TComboFlat& Combo, QObject* Parent) : QStyledItemDelegate(Parent), FCombo(Combo) {}
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize size = QStyledItemDelegate::sizeHint(Option, Index);
    // ItemHeight is read on every size request, so a new value holds from the next layout of the
    // list.
    size.setHeight(FCombo.ItemHeight());
    return size;
  }

private:
  const TComboFlat& FCombo;
};

}  // namespace

TComboFlat::TComboFlat(TComponent* AOwner) : QComboBox(nullptr), TComponent(AOwner) {
  setEditable(false);
  resize(width(), 21);
  // The delegate is parented to the combo box, so Qt deletes it together with the control.
  setItemDelegate(new ItemHeightDelegate(*this, this));
}

TComboFlat::~TComboFlat() { Destroying(); }

void TComboFlat::Add(const std::string& Text) { addItem(QString::fromStdString(Text)); }

void TComboFlat::AddObject(const std::string& Text, TObject* Object) {
  addItem(QString::fromStdString(Text), QVariant::fromValue(static_cast<void*>(Object)));
}

void TComboFlat::SetItemHeight(int Value) { FItemHeight = std::max(Value, 1); }

// The list is never narrower than the control: with width 120, a drop width of 50 gives 120 and a
// drop width of 200 gives 200.
int TComboFlat::GetDropWidth() const { return FDropWidth > 0 ? std::max(FDropWidth, width()) : width(); }

void TComboFlat::SetDropWidth(int Value) {
  FDropWidth = Value;
  view()->setMinimumWidth(std::max(Value, 0));
}

std::string TComboFlat::CurrentItem() const {
  return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

TObject* TComboFlat::SelectedObject() const {
  if (currentIndex() < 0) return nullptr;
  // Items added by Add carry no data, and an empty variant gives a null pointer here.
  return static_cast<TObject*>(currentData().value<void*>());
}

void TComboFlat::DrawFlatFrame(TCanvas& Canvas) {
  Canvas.Pen().SetColor(clBtnFace);
  Canvas.Pen().SetStyle(psSolid);
  Canvas.Pen().SetWidth(1);
  Canvas.Brush().SetStyle(bsClear);
  TRect r{0, 0, width(), height()};
  Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  // The drop-down button's frame.
  r.Left = r.Right - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
  ++r.Top;
  --r.Bottom;
  Canvas.Pen().SetColor(clWindow);
  Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  Canvas.MoveTo(r.Right - 2, r.Top);
  Canvas.LineTo(r.Right - 2, r.Bottom);
}

void TComboFlat::paintEvent(QPaintEvent* Event) {
  QComboBox::paintEvent(Event);
  // Hovered or focused, the control keeps the platform's own look.
  if (FMouseInside || hasFocus()) return;
  QPainter painter(this);
  TCanvas canvas;
  canvas.SetPainter(&painter, {width(), height()});
  DrawFlatFrame(canvas);
  canvas.ReleaseTarget();
}

void TComboFlat::enterEvent(QEnterEvent* Event) {
  QComboBox::enterEvent(Event);
  FMouseInside = true;
  update();
}

void TComboFlat::leaveEvent(QEvent* Event) {
  QComboBox::leaveEvent(Event);
  FMouseInside = false;
  update();
}

void TComboFlat::focusInEvent(QFocusEvent* Event) {
  QComboBox::focusInEvent(Event);
  FMouseInside = false;
  update();
}

void TComboFlat::focusOutEvent(QFocusEvent* Event) {
  QComboBox::focusOutEvent(Event);
  FMouseInside = false;
  update();
}

}  // namespace lt
