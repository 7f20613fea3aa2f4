#pragma once
// "FTP Test": lists the ".TXT" files on the program's FTP server, fetches one into
// "tempftp.kvx", deletes one, and uploads "SAMPLE_KinerecorderWatch.kvx" under a typed name.

#include "platform/form.h"
#include "platform/global_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lt {

class TFTPTrans : public Form {
  Q_OBJECT
public:
  explicit TFTPTrans(QWidget* parent = nullptr);

  // Connects and lists (FormShow) before the window appears; when the connect fails the
  // window does not open and the result is mrCancel.
  int ShowModal();

  // Connects with the transfer account and lists; on failure "Could not Connect" and
  // false (the window closes).
  bool FormShow();
  void RefreshButtonClick();
  void OpenClick();
  void DeleteClick();
  void SaveClick();
  void FinishedClick();
  // Fills ListBox1 with the ".TXT" names of the server's listing.
  void RefreshFtpList();

  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* RefreshButton;
  QPushButton* Finished;
  QPushButton* Open;
  QPushButton* Delete;
  QGroupBox* GroupBox1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* Save;

private:
  // The selected entry's name as the server sent it; empty when none is selected.
  std::string SelectedName() const;
};

inline TFTPTrans& FTPTrans() { return GlobalForm<TFTPTrans>::instance(); }

}  // namespace lt
