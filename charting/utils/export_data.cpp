#include "charting/utils/export_data.h"

#include <fstream>

#include "platform/clipboard.h"
#include "platform/graphics/metafile.h"  // EFCreateError

namespace lt {

void TVodExportData::CopyToClipboard() { Clipboard().SetAsText(AsString()); }

void TVodExportData::SaveToStream(std::ostream& Stream) {
  const std::string text = AsString();
  Stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TVodExportData::SaveToFile(const std::string& FileName) {
  std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
  if (!file) throw EFCreateError("Cannot create file \"" + FileName + "\"");
  SaveToStream(file);
}

}  // namespace lt
