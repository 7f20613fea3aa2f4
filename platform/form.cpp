#include "platform/form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "platform/clock.h"
#include "platform/dialog_parent.h"
#include "platform/pump.h"

namespace lt {

namespace {

constexpr std::uint64_t kMostMapWaitMs = 1000;
constexpr unsigned kMapPollMs = 5;

// Qt marks a widget mapped when the window system's expose for it comes in, and unmapped
// as it is hidden; until then it drops the widget's paints. The window's own exposed state
// is no guide: after a hide it stays set until the window system's answer is read.
bool IsMapped(const QWidget& window) {
  return window.testAttribute(Qt::WA_Mapped);
}

}  // namespace

int CaptionWidth(const QWidget& window) {
  // The window manager draws the title bar, so its own sizes are unknown here; the style's
  // title-bar metrics stand in for them. The bar is read as a row: the frame, the window's
  // icon, the caption, the minimise, maximise and close buttons (dialogs get all three under
  // common window managers), the frame again, with the style's spacing between neighbours
  // and at both ends. Its caption is bold in the title-bar font.
  const QStyle* style = window.style();
  const auto metric = [&](QStyle::PixelMetric which) { return style->pixelMetric(which, nullptr, &window); };
  int gap = metric(QStyle::PM_LayoutHorizontalSpacing);
  if (gap < 0) gap = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const int caption = QFontMetrics(font).horizontalAdvance(window.windowTitle());
  const int wanted = 2 * metric(QStyle::PM_MdiSubWindowFrameWidth) + metric(QStyle::PM_SmallIconSize) + caption +
                     3 * metric(QStyle::PM_TitleBarButtonSize) + 6 * gap;
  const QScreen* shownOn = window.screen();
  return shownOn ? std::min(wanted, shownOn->availableGeometry().width()) : wanted;
}

QSize ContentsMinimumSize(const QWidget& window) {
  QSize need(0, 0);
  if (QLayout* layout = window.layout()) {
    layout->activate();
    need = window.minimumSizeHint().expandedTo(QSize(0, 0));
  } else {
    // Controls placed by position: the rectangle they cover, with the same margin again.
    const QRect covered = window.childrenRect();
    if (covered.isValid()) need = QSize(covered.right() + 1 + covered.left(), covered.bottom() + 1 + covered.top());
  }
  return need.expandedTo(QSize(CaptionWidth(window), 0));
}

Form::Form(const char* className, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(className));
}

int Form::ShowModal() {
  setResult(mrNone);
  return ui().showModal(*this);
}

void Form::ShowPainted() {
  BelongToDialogParent(*this);
  show();
  // The window system maps a window when it gets to it, and only a mapped window is
  // painted on the screen, a window shown again right after a hide too.
  const std::uint64_t since = clock().monotonicMs();
  while (!IsMapped(*this) && clock().monotonicMs() - since < kMostMapWaitMs) {
    pump().processMessages();
    if (!IsMapped(*this)) clock().sleepMs(kMapPollMs);
  }
  repaint();
}

void Form::setModalResult(int result) {
  done(result);
}

void Form::reject() {
  done(mrCancel);
}

void Form::showEvent(QShowEvent* event) {
  if (!designed_.isValid()) designed_ = testAttribute(Qt::WA_Resized) ? size() : QSize(0, 0);
  const QSize minimum = designed_.expandedTo(ContentsMinimumSize(*this));
  setMaximumSize(maximumSize().expandedTo(minimum));
  setMinimumSize(minimum);
  resize(size().expandedTo(minimum));
  QDialog::showEvent(event);
}

}  // namespace lt
