/*
 * The single progress window is created on first use by ProgressWindow and handed out as an
 * OperationProgress through progress(). Begin, Status and SetPosition pass their work to the free
 * DownloadProgress functions. Begin resets the window, shows it and clears DownloadAbort; Status
 * updates the operation text and pumps events, which is when an Abort click gets handled;
 * SetPosition moves the count and the bar. A post routine deletes the window when the application
 * shuts down.
 */
#include "link/windows/download_progress.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/pump.h"

namespace lt {

// Stays null until start-up or the first ProgressWindow call creates the window.
Tactdwnld* actdwnld = nullptr;

namespace {

QLabel* BoldLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

Tactdwnld::Tactdwnld(QWidget* parent) : Form("Tactdwnld", parent) {
  setWindowTitle(QStringLiteral("Zidiravez Download"));
  // A dialog frame without the title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Modeless, so the operation that shows the window keeps running in its caller.
  setModal(false);

  Label2 = BoldLabel("Label2", "Records Transferred", this);
  Label3 = BoldLabel("Label3", "0000", this);
  Button1 = new QPushButton(QStringLiteral("&Abort"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  GroupBox1 = new QGroupBox(QStringLiteral("Current Operation"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  CurrOperation = new QLabel(QStringLiteral("Attempting to Connect"), GroupBox1);
  CurrOperation->setObjectName(QStringLiteral("CurrOperation"));
  CurrOperation->setWordWrap(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  // A plain bar, without a percentage (whose change would also repaint it on every block).
  ProgressBar1->setTextVisible(false);

  auto* groupLayout = new QVBoxLayout(GroupBox1);
  groupLayout->addWidget(CurrOperation);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(Label2);
  countRow->addWidget(Label3);
  countRow->addStretch();
  countRow->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(countRow);
  layout->addWidget(GroupBox1);
  layout->addWidget(ProgressBar1);
  resize(330, 160);

  connect(Button1, &QPushButton::clicked, this, &Tactdwnld::Button1Click);
}

// Abort only raises the flag; the window stays up until the running operation polls the flag and
// calls Close.
void Tactdwnld::Button1Click() { DownloadAbort = 1; }

void Tactdwnld::Begin(const std::string& caption, const std::string& label, int level) {
  DownloadProgressBegin(*this, caption, label, level);
}

void Tactdwnld::Status(const std::string& text, int level) { DownloadProgressStatus(*this, text, level); }

void Tactdwnld::SetPosition(int count, int maximum) { DownloadProgressSetPosition(*this, count, maximum); }

Tactdwnld& ProgressWindow() {
  // The window is created here only if start-up has not created it already.
  if (!actdwnld) {
    actdwnld = new Tactdwnld;
    // Windows must go before the application object does.
    qAddPostRoutine([] {
      delete actdwnld;
      // Nulled after deletion, so the global never points to a freed window.
      actdwnld = nullptr;
    });
  }
  return *actdwnld;
}

OperationProgress& progress() { return ProgressWindow(); }

void DownloadProgressBegin(Tactdwnld& window, const std::string& caption, const std::string& label, int level) {
  // The count starts again at "0000", while later counts from SetPosition are plain numbers such
  // as "42".
  window.Label3->setText(QStringLiteral("0000"));
  window.Label2->setText(QString::fromStdString(label));
  window.StatusLevel = level;
  window.setWindowTitle(QString::fromStdString(caption));
  window.ProgressBar1->setValue(0);
  window.show();
  // DownloadAbort is cleared after the window appears, so an Abort from an earlier operation
  // cannot stop this one.
  DownloadAbort = 0;
}

void DownloadProgressStatus(Tactdwnld& window, const std::string& text, int level) {
  // For example, with StatusLevel 2, texts at levels 0 and 1 are shown and level 2 and above are
  // not; with the default of 0, no text is shown.
  if (level < window.StatusLevel) window.CurrOperation->setText(QString::fromStdString(text));
  // Events are pumped even when the text is skipped, so Abort clicks and repaints are still
  // handled during long loops.
  pump().processMessages();
}

void DownloadProgressSetPosition(Tactdwnld& window, int count, int maximum) {
  window.Label3->setText(QString::number(count));
  // The maximum is set on every call; for example, count 250 with maximum 1000 fills a quarter of
  // the bar.
  window.ProgressBar1->setMaximum(maximum);
  window.ProgressBar1->setValue(count);
}

}  // namespace lt
