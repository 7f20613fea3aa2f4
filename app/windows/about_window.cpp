#include "app/windows/about_window.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

#include "platform/text_format.h"

namespace lt {

namespace {

constexpr int kMargin = 8;

// The program's emblem: a watch face with an activity trace across it.
QPixmap Emblem() {
  // A 96 by 96 transparent canvas; the circle leaves an 8-pixel border on each side.
  QPixmap picture(96, 96);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 4));
  painter.setBrush(QColor(0xE8, 0xF0, 0xFF));
  painter.drawEllipse(QRectF(8, 8, 80, 80));
  QPainterPath trace;
  trace.moveTo(16, 52);
  const int peaks[] = {52, 40, 60, 30, 66, 44, 52, 48, 52};
  // Points step 8 pixels right, from x 16 to 80, staying inside the circle's 8 to 88 span.
  for (int i = 1; i < 9; ++i) trace.lineTo(16 + i * 8, peaks[i]);
  painter.setPen(QPen(QColor(0xD0, 0x60, 0x20), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trace);
  return picture;
}

QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

Tactsplash::Tactsplash(QWidget* parent) : Form("Tactsplash", parent) {
  setWindowTitle(QStringLiteral("About Kinerecorder Lumatrack"));
  // A title bar without the usual system buttons, kept above other windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

  Image1 = NewLabel(this, "Image1");
  Image1->setPixmap(Emblem());
  Image1->adjustSize();
  Image1->move(0, kMargin);
  microOnly = NewLabel(this, "microOnly");
  microOnly->hide();

  QFont large = font();
  large.setPointSize(large.pointSize() + 6);
  large.setBold(true);
  ProductName = NewLabel(this, "ProductName");
  ProductName->setFont(large);
  // Rows are stacked downward here; only their x is set later, in FormShow.
  ProductName->move(0, Image1->geometry().bottom() + kMargin);
  FileVersion = NewLabel(this, "FileVersion");
  FileVersion->move(0, ProductName->y() + 40);
  LegalCopyright = NewLabel(this, "LegalCopyright");
  LegalCopyright->move(0, FileVersion->y() + 24);
  LegalCopyright->hide();

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->adjustSize();
  Button1->move(0, LegalCopyright->y() + 24);
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, &Tactsplash::Button1Click);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &Tactsplash::Timer1Timer);
}

void Tactsplash::SetTexts(const std::string& productName, const std::string& fileVersion,
                          const std::string& legalCopyright) {
  ProductName->setText(QString::fromStdString(productName));
  FileVersion->setText(QString::fromStdString(FormatText("Version: %s", fileVersion.c_str())));
  LegalCopyright->setText(QString::fromStdString(legalCopyright));
  // Labels take the size of their new text so that FormShow measures real widths.
  for (QLabel* label : {ProductName, FileVersion, LegalCopyright}) label->adjustSize();
}

void Tactsplash::FormShow() {
  Image1->hide();
  microOnly->hide();
  Image1->show();
  // As wide as the widest control, and as the caption.
  const int width = std::max(std::max({std::max(ProductName->width(), 0), Image1->width(), FileVersion->width(),
                                       LegalCopyright->width(), Button1->width()}) +
                                 16,
                             CaptionWidth(*this));
  // Widest control 200 and caption 180 give 216; a caption of 240 gives 240.
  setFixedWidth(width);
  // Only x changes; each control keeps the y given in the constructor.
  for (QWidget* control : {static_cast<QWidget*>(ProductName), static_cast<QWidget*>(Image1),
                           static_cast<QWidget*>(FileVersion), static_cast<QWidget*>(LegalCopyright),
                           static_cast<QWidget*>(Button1)})
    control->move((width - control->width()) / 2, control->y());
  // Hidden controls at the foot leave no empty band.
  int bottom = 0;
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control->isVisibleTo(this)) bottom = std::max(bottom, control->geometry().bottom());
  setFixedHeight(bottom + kMargin);
  // Centred on the screen at the size just found; placed before, it would sit off centre.
  if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
  Timer1->start();
}

void Tactsplash::Timer1Timer() {
  Timer1->stop();
  // Running out of time ends the window with mrCancel, unlike a click on OK.
  setModalResult(mrCancel);
}

void Tactsplash::Button1Click() {
  Timer1->stop();
  setModalResult(mrOk);
}

void Tactsplash::showEvent(QShowEvent* event) {
  // FormShow runs before the base handler on every show, so each showing resizes, recentres and
  // restarts the timer.
  FormShow();
  Form::showEvent(event);
}

}  // namespace lt
