#pragma once
// The printer object: page size and resolution, orientation, and a canvas to draw the
// pages of one document on. Production prints through Qt's QPrinter (the system's
// printer, or a PDF file); tests install a printer that draws its pages into images.

#include <memory>
#include <string>

#include "platform/classes/exceptions.h"
#include "platform/graphics/canvas.h"

class QPrinter;

namespace lt {

enum TPrinterOrientation { poPortrait, poLandscape };

// A printer that cannot do what was asked (no printer, no page size, a failed page).
class EPrinter : public Exception {
public:
  using Exception::Exception;
};

class TPrinter {
public:
  virtual ~TPrinter() = default;

  // The system's print device behind this printer, for its set-up dialog; none for a
  // printer of our own.
  virtual QPrinter* Device() { return nullptr; }

  // The job title of the next document.
  std::string Title;

  virtual TPrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(TPrinterOrientation Value) = 0;
  // The printable page in device pixels; EPrinter when the printer cannot tell.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // Device pixels per inch.
  virtual int PixelsPerInchX() const = 0;
  virtual int PixelsPerInchY() const = 0;

  // The canvas of the current page; it has a target only between BeginDoc and EndDoc.
  virtual TCanvas& Canvas() = 0;
  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  // Ends the document without finishing it.
  virtual void Abort() = 0;
  // A document is open.
  virtual bool Printing() const = 0;
  virtual bool Aborted() const = 0;

protected:
  // Every page starts from a clean canvas whose font measures in the printer's pixels:
  // nothing drawn on one page or in one document sets up the next.
  void StartPageCanvas() {
    Canvas().Reset();
    Canvas().Font().SetPixelsPerInch(PixelsPerInchY());
  }
};

// The printer in force: the one installed by SetPrinter, else the system's default printer.
TPrinter& Printer();
// Installs a printer (nullptr: the system's again) and returns the one installed before.
TPrinter* SetPrinter(TPrinter* Replacement);

// A printer whose documents are PDF files at FileName (each document replaces the file).
std::unique_ptr<TPrinter> MakePdfPrinter(const std::string& FileName);

}  // namespace lt
