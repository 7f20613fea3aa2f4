#pragma once
// "Configuration": the port of the recorder link (IrDA or a serial port, which must open
// before it is taken), the recorder model, the layout of the subject ID and the
// demographics questions. OK stores them in the settings record and saves it; Cancel
// changes nothing. The main window copies SelectedCommPort into ActiveCommPort after it.

#include "link/windows/connection_prompts.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace lt {

class RadioGroup;

class TConfigForm : public PromptForm {
  Q_OBJECT
public:
  // Serial ports offered after "IrDA": "COM1" .. "COM14".
  static constexpr int kSerialPortsOffered = 14;

  explicit TConfigForm(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QTabWidget* PageControl1;
  // "Interface"
  QComboBox* COMMPORT;  // 0 "IrDA", n "COM<n>"
  QLabel* PortDevice;   // the device the chosen serial port opens on this system
  QComboBox* DEVICE;    // hidden
  QSpinBox* SpinEdit1;  // hidden
  QLabel* DeviceLabel;  // hidden
  QLabel* IDLabel;      // hidden
  // "ID Field Selection"
  RadioGroup* IDType;
  QCheckBox* EntryRequired;
  // "Patient Demographics"
  QCheckBox* DemogAtInit;
  QCheckBox* DemogAfterDownload;
  // "Watch Type"
  QComboBox* ActType;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

private:
  void ShowPortDevice(int index);
};

inline TConfigForm& ConfigForm() { return GlobalForm<TConfigForm>::instance(); }

}  // namespace lt
