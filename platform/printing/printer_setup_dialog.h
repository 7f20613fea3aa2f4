#pragma once
// The printer set-up dialog: the system's print dialog over the printer in force (which
// printer, which file, page size and orientation), shown modally through the Ui seam.
// A printer of our own, which has no system device, takes the orientation chosen.

namespace lt {

class TPrinterSetupDialog {
public:
  // True when the choice was confirmed.
  bool Execute();
};

}  // namespace lt
