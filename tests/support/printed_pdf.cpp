/*
 * Reads a PDF back by running poppler's pdftotext and pdftoppm as child processes. The text tool's
 * bounding-box output gives page sizes and word boxes. The raster tool writes one PNG per page
 * into a temporary folder, and ReadPdf pairs the two by page order. A tool that fails, times out
 * or exits non-zero gives empty output.
 */
#include "printed_pdf.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace lt::test {

namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Waits up to two minutes; on a timeout or a non-zero exit the output is dropped and an empty
  // array returned.
  if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();
}

double Number(const QXmlStreamAttributes& attributes, const char* name) {
  return attributes.value(QLatin1String(name)).toDouble();
}

}  // namespace

std::vector<QImage> ReadPdfPictures(const std::string& file, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  // Anti-aliasing is off for text and vectors, so edges hold no blended pixels.
  Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                                   QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                   QStringLiteral("-png"), QString::fromStdString(file), prefix});
  // page-1.png .. or page-01.png ..: in page order once sorted by name.
  std::vector<QImage> pictures;
  for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
    pictures.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
  return pictures;
}

std::vector<PdfPage> ReadPdf(const std::string& file, int dpi) {
  std::vector<PdfPage> pages;
  QXmlStreamReader xml(Run(QStringLiteral("pdftotext"),
                           {QStringLiteral("-bbox-layout"), QString::fromStdString(file), QStringLiteral("-")}));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QLatin1String("page")) {
      pages.push_back({QSizeF(Number(a, "width"), Number(a, "height")), {}, {}});
    } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
      const QRectF box(QPointF(Number(a, "xMin"), Number(a, "yMin")), QPointF(Number(a, "xMax"), Number(a, "yMax")));
      pages.back().words.push_back({box, xml.readElementText()});
    }
  }
  if (dpi <= 0 || pages.empty()) return pages;
  std::vector<QImage> pictures = ReadPdfPictures(file, dpi);
  // When the counts differ the pictures cannot be paired with pages, so nothing is returned.
  if (pictures.size() != pages.size()) return {};
  for (std::size_t p = 0; p < pages.size(); ++p) pages[p].picture = std::move(pictures[p]);
  return pages;
}

}  // namespace lt::test
