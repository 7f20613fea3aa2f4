/*
 * The "FTP Test" window connects as it is about to show, lists the server's ".TXT" names, and lets
 * the user fetch, delete or upload. ShowModal runs FormShow first and opens the window only after
 * a successful connect. The handlers work through the shared ftpClient. Open, Delete and Save
 * relist once they have run, so ListBox1 and the enabled state of Open and Delete follow the
 * server. Each list entry keeps the raw name bytes, which SelectedName returns for Get and Delete.
 */
#include "app/windows/ftp_transfer_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "app/ftp/ftp_listing.h"
#include "app/windows/ftp_connect.h"
#include "app/windows/hourglass_cursor.h"
#include "link/windows/prompt_controls.h"
#include "platform/ftp/ftp_client.h"

namespace lt {

namespace {

// The listing is read into a fixed buffer of 8192 bytes; only the n bytes the client reports are
// parsed.
constexpr int kListingBufferSize = 8192;
// Typed upload names are cut to 99 characters before the extension is stripped.
constexpr int kMaxTypedName = 99;
constexpr const char* kFetchedFile = "tempftp.kvx";
constexpr const char* kUploadedFile = "SAMPLE_KinerecorderWatch.kvx";

}  // namespace

TFTPTrans::TFTPTrans(QWidget* parent) : Form("TFTPTrans", parent) {
  setWindowTitle(QStringLiteral("FTP Test"));
  // A dialog border without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Label1 = NamedLabel(this, "Label1", "File List");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  RefreshButton = NamedButton(this, "RefreshButton", "Refresh");
  Finished = NamedButton(this, "Finished", "Finished");
  Open = NamedButton(this, "Open", "Open");
  Delete = NamedButton(this, "Delete", "Delete");
  // Open and Delete stay hidden, though RefreshFtpList still sets whether they are enabled.
  Open->hide();
  Delete->hide();

  GroupBox1 = new QGroupBox(QStringLiteral("Save"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Label2 = NamedLabel(GroupBox1, "Label2", "Filename");
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Save = NamedButton(GroupBox1, "Save", "Save");
  auto* saveRow = new QHBoxLayout(GroupBox1);
  saveRow->addWidget(Label2);
  saveRow->addWidget(Edit1, 1);
  saveRow->addWidget(Save);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {RefreshButton, Open, Delete, Finished}) buttons->addWidget(button);
  buttons->addStretch();
  auto* list = new QHBoxLayout;
  list->addWidget(ListBox1, 1);
  list->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(list, 1);
  layout->addWidget(GroupBox1);
  resize(420, 320);

  connect(RefreshButton, &QPushButton::clicked, this, &TFTPTrans::RefreshButtonClick);
  connect(Open, &QPushButton::clicked, this, &TFTPTrans::OpenClick);
  connect(Delete, &QPushButton::clicked, this, &TFTPTrans::DeleteClick);
  connect(Save, &QPushButton::clicked, this, &TFTPTrans::SaveClick);
  connect(Finished, &QPushButton::clicked, this, &TFTPTrans::FinishedClick);
}

int TFTPTrans::ShowModal() {
  // A failed connect returns mrCancel before the window appears.
  if (!FormShow()) return mrCancel;
  return Form::ShowModal();
}

bool TFTPTrans::FormShow() {
  if (!ConnectFtp(FtpAccountKind::Transfer)) {
    MessageDlg("Could not Connect", MessageKind::Warning);
    return false;
  }
  RefreshFtpList();
  return true;
}

void TFTPTrans::RefreshButtonClick() {
  RefreshFtpList();
}

void TFTPTrans::RefreshFtpList() {
  HourglassCursor wait;
  ListBox1->clear();
  char buffer[kListingBufferSize];
  // n is the number of bytes filled; zero or a negative value leaves the list empty.
  const int n = ftpClient().List(FtpListKind::NamesOnly, buffer, kListingBufferSize);
  if (n > 0) {
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    std::size_t position = 0;
    std::string line;
    while (ReadListingLine(text, position, line)) {
      // Lines that HasTxtSuffix rejects are not listed.
      if (!HasTxtSuffix(line)) continue;
      auto* item = new QListWidgetItem(QString::fromStdString(line), ListBox1);
      // The name goes back to the server byte for byte, whatever its encoding.
      item->setData(Qt::UserRole, QByteArray::fromStdString(line));
    }
  }
  // With no entries, Open and Delete are disabled. Otherwise the first row is selected, so
  // SelectedName has a name to return.
  const bool any = ListBox1->count() > 0;
  Open->setEnabled(any);
  Delete->setEnabled(any);
  if (any) ListBox1->setCurrentRow(0);
}

std::string TFTPTrans::SelectedName() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

void TFTPTrans::OpenClick() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  HourglassCursor wait;
  ftpClient().SetTransferMode(kFtpBinary);
  // The argument joins the two names with ':'. For example, "A.TXT:tempftp.kvx" fetches A.TXT into
  // tempftp.kvx.
  ftpClient().Get(name + ":" + kFetchedFile);
  RefreshFtpList();
}

void TFTPTrans::DeleteClick() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  // The file is deleted only after the user confirms with OK; the list is read again either way.
  if (MessageBox("Verify Deleting file " + name, "Verifiy Deletion", MessageButtons::OkCancel) == mrOk) {
    HourglassCursor wait;
    ftpClient().Delete(name);
  }
  RefreshFtpList();
}

void TFTPTrans::SaveClick() {
  QString typed = Edit1->text().left(kMaxTypedName);
  // Everything from the first '.' on is dropped, so "run.v2.kvx" becomes "run" and then gets
  // ".kvx" appended.
  typed.truncate(typed.indexOf('.') < 0 ? typed.size() : typed.indexOf('.'));
  // A name that is empty after cutting, such as ".kvx", is refused before any transfer.
  if (typed.isEmpty()) {
    MessageDlg("Filename empty", MessageKind::Warning);
    return;
  }
  int sent;
  {
    HourglassCursor wait;
    const std::string remote = typed.toStdString() + ".kvx";
    // The local tempftp.kvx is removed before the upload; a failed removal, for example when the
    // file is absent, is ignored.
    std::remove(kFetchedFile);
    ftpClient().SetTransferMode(kFtpBinary);
    sent = ftpClient().Put(std::string(kUploadedFile) + ":" + remote);
  }
  // Only a negative Put result counts as a failure.
  if (sent < 0) MessageDlg("Error in File Transfer", MessageKind::Warning);
  else MessageDlg("The File was Transferred", MessageKind::Information);
  RefreshFtpList();
}

void TFTPTrans::FinishedClick() {
  setModalResult(mrCancel);
}

}  // namespace lt
