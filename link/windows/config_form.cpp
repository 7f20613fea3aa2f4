/*
 * Builds the tabbed Configuration window: interface port, subject ID type, demographics prompts
 * and recorder model. FormShow loads the widgets from the globals SelectedCommPort and
 * RecorderModel and from AppSettings; OK probes a chosen serial port, writes everything back and
 * saves the settings, while Cancel changes nothing. Port combo index 0 is IrDA and index n is
 * COMn, that is Sio port n - 1, with -1 standing for IrDA.
 */
#include "link/windows/config_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "link/serial/sio.h"
#include "link/windows/prompt_controls.h"
#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"

namespace lt {

namespace {

QWidget* Page(QTabWidget* pages, const char* caption) {
  auto* page = new QWidget;
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

}  // namespace

TConfigForm::TConfigForm(QWidget* parent) : PromptForm("TConfigForm", parent) {
  setWindowTitle(QStringLiteral("Configuration"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Every tab's caption whole: the window grows to them rather than scrolling or cutting them.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);

  QWidget* interfacePage = Page(PageControl1, "Interface");
  // Index 0 is IrDA; the loop below adds COM1..COMkSerialPortsOffered at indexes 1 and up.
  COMMPORT = NamedComboBox(interfacePage, "COMMPORT", {"IrDA"});
  for (int n = 1; n <= kSerialPortsOffered; ++n) COMMPORT->addItem(QString::fromStdString(FormatText("COM%d", n)));
  PortDevice = NamedLabel(interfacePage, "PortDevice", "");
  DEVICE = NamedComboBox(interfacePage, "DEVICE", {"Zidiravez", "Wasplet"});
  SpinEdit1 = new QSpinBox(interfacePage);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  DeviceLabel = NamedLabel(interfacePage, "DeviceLabel", "Device");
  IDLabel = NamedLabel(interfacePage, "IDLabel", "ID");
  // Placed in the grid but hidden, and neither loaded nor read by this window.
  for (QWidget* hidden : std::initializer_list<QWidget*>{DEVICE, SpinEdit1, DeviceLabel, IDLabel}) hidden->hide();
  auto* interfaceGrid = new QGridLayout(interfacePage);
  interfaceGrid->addWidget(COMMPORT, 0, 0);
  interfaceGrid->addWidget(PortDevice, 0, 1);
  interfaceGrid->addWidget(DeviceLabel, 1, 0);
  interfaceGrid->addWidget(DEVICE, 1, 1);
  interfaceGrid->addWidget(IDLabel, 2, 0);
  interfaceGrid->addWidget(SpinEdit1, 2, 1);
  interfaceGrid->setRowStretch(3, 1);
  connect(COMMPORT, &QComboBox::currentIndexChanged, this, &TConfigForm::ShowPortDevice);

  QWidget* idPage = Page(PageControl1, "ID Field Selection");
  IDType = new RadioGroup(idPage, "IDType", "ID Type",
                          {"Free Text", "Name", "Four Digit ID Number", "Four Digit ID Number and Name"});
  EntryRequired = NamedCheckBox(idPage, "EntryRequired", "Entry Required to Continue");
  StackWidgets(idPage, {IDType, EntryRequired});

  QWidget* demogPage = Page(PageControl1, "Patient Demographics");
  DemogAtInit = NamedCheckBox(demogPage, "DemogAtInit", "Ask for Patient Demographics during Initialization");
  DemogAfterDownload = NamedCheckBox(demogPage, "DemogAfterDownload", "Ask for Patient Demographics after Download");
  StackWidgets(demogPage, {DemogAtInit, DemogAfterDownload});

  QWidget* watchPage = Page(PageControl1, "Watch Type");
  ActType = NamedComboBox(watchPage, "ActType", {"Kinerecorder Watch", "Micro Kinerecorder", "Micro Kinerecorder PVT"});
  StackWidgets(watchPage, {ActType});

  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &TConfigForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TConfigForm::CancelBtnClick);
}

void TConfigForm::ShowPortDevice(int index) {
  // The device path is kept as each item's tooltip data by FormShow; IrDA at index 0 shows no
  // path.
  PortDevice->setText(index > 0 ? COMMPORT->itemData(index, Qt::ToolTipRole).toString() : QString());
}

void TConfigForm::FormShow() {
  ActType->setCurrentIndex(static_cast<int>(RecorderModel));
  // The low seven bits hold the ID type counted from 1, so type 3 selects index 2, "Four Digit ID
  // Number".
  IDType->setItemIndex((AppSettings.SubjectIdType & 0x7F) - 1);
  EntryRequired->setChecked(AppSettings.SubjectIdType & kSubjectIdEntryRequired);
  DemogAtInit->setChecked(AppSettings.Options & kOptionDemographicsAtInit);
  DemogAfterDownload->setChecked(AppSettings.Options & kOptionDemographicsAfterDownload);
  // The device each port opens, read afresh: the local settings may have changed.
  for (int n = 1; n <= kSerialPortsOffered; ++n)
    COMMPORT->setItemData(n, QString::fromStdString(SioDevicePath(n - 1)), Qt::ToolTipRole);
  // SelectedCommPort -1 selects IrDA at index 0; port 2 selects COM3 at index 3.
  COMMPORT->setCurrentIndex(SelectedCommPort + 1);
  ShowPortDevice(COMMPORT->currentIndex());
}

void TConfigForm::OKBtnClick() {
  const int port = COMMPORT->currentIndex();
  if (port <= 0) {
    SelectedCommPort = -1;
    appServices().SetPortStatus("IrDA");
  } else if (!SioProbe(port - 1)) {
    MessageDlg("Selected Com Port is not Available", MessageKind::Warning);
    setModalResult(mrCancel);
    return;
  } else {
    SelectedCommPort = port - 1;
    appServices().SetPortStatus(FormatText("COM%d", port));
  }
  AppSettings.CommPort = SelectedCommPort;
  // The reverse of FormShow: index 2 is stored as type 3, with the entry-required flag added when
  // checked.
  AppSettings.SubjectIdType = static_cast<std::uint8_t>(((IDType->ItemIndex() + 1) & 0x7F) |
                                                        (EntryRequired->isChecked() ? kSubjectIdEntryRequired : 0));
  const int atInit = DemogAtInit->isChecked() ? kOptionDemographicsAtInit : 0;
  const int afterDownload = DemogAfterDownload->isChecked() ? kOptionDemographicsAfterDownload : 0;
  // Options is replaced whole, so only these two flags can be set after OK.
  AppSettings.Options = static_cast<std::uint8_t>(atInit | afterDownload);
  // An empty selection keeps the previous model.
  if (ActType->currentIndex() >= 0) RecorderModel = static_cast<std::uint32_t>(ActType->currentIndex());
  AppSettings.RecorderModel = RecorderModel;
  SaveSettings(AppSettings);
  setModalResult(mrOk);
}

void TConfigForm::CancelBtnClick() { setModalResult(mrCancel); }

}  // namespace lt
