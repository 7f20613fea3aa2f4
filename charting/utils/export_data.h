#pragma once
// The base of the library's text exporters: a text (AsString) put on the clipboard,
// written to a stream or saved to a file.

#include <ostream>
#include <string>

namespace lt {

class TVodExportData {
public:
  virtual ~TVodExportData() = default;
  // The exported text; empty here.
  virtual std::string AsString() { return {}; }
  // The text on the clipboard.
  virtual void CopyToClipboard();
  // The text's characters, without a terminator.
  virtual void SaveToStream(std::ostream& Stream);
  // Creates the file (EFCreateError when it cannot) and writes the text into it.
  virtual void SaveToFile(const std::string& FileName);
};

}  // namespace lt
