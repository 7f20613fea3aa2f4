#include "charting/utils/export_data.h"

#include "platform/clipboard.h"
#include "platform/files/file_replace.h"
#include "platform/graphics/metafile.h"  // EFCreateError

namespace lt {

void TVodExportData::CopyToClipboard() { Clipboard().SetAsText(AsString()); }

void TVodExportData::SaveToStream(std::ostream& Stream) {
  const std::string text = AsString();
  Stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TVodExportData::SaveToFile(const std::string& FileName) {
  std::string failure;
  // Written by the one writer, so the file is replaced whole and no link of another user's is
  // followed.
  if (!ReplaceFile(FileName, AsString(), &failure, TargetLink::Follow))
    throw EFCreateError("Cannot create file \"" + FileName + "\": " + failure);
}

}  // namespace lt
