#pragma once
// A PDF file read back as a reader would see it, with poppler's tools: each page's size,
// its words with their boxes (pdftotext -bbox-layout) and its picture at a low
// resolution (pdftoppm).

#include <QImage>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

namespace lt::test {

struct PdfWord {
  QRectF box;  // points from the page's top left
  QString text;
};

struct PdfPage {
  QSizeF size;  // points
  std::vector<PdfWord> words;
  QImage picture;  // at the resolution asked for, one pixel per 72 / dpi points
};

// The pages of the file with their words, and their pictures at dpi (none when dpi is 0);
// no pages when poppler cannot read it.
std::vector<PdfPage> ReadPdf(const std::string& file, int dpi);
// The pictures of the pages alone.
std::vector<QImage> ReadPdfPictures(const std::string& file, int dpi);

}  // namespace lt::test
