/*
 * Paints each chart-window button picture on a transparent 20-pixel pixmap with antialiasing,
 * choosing its shapes in Draw by image index from a few helpers (triangles, bars, red markers,
 * lines, bold text). GraphsImage keeps each icon it makes in a process-wide map, so later calls
 * for the same index get the stored icon instead of painting again. The first picture made also
 * registers ForgetImages with qAddPostRoutine, so the map is emptied when the application object
 * goes. An index Draw does not handle leaves the pixmap fully transparent.
 */
#include "app/graphs/window/graphs_images.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <map>

#include "app/graphs/graphs_view.h"

namespace lt {
namespace {

// Every coordinate below assumes this 20-pixel square, so S / 2.0 = 10 is the middle row.
constexpr int S = kGraphsImageSize;
const QColor kInk(40, 40, 40);
const QColor kArrow(20, 90, 170);
const QColor kMarker(215, 30, 30);
const QColor kBars(0, 0, 255);

// A solid triangle pointing left or right with its tip at x, over the middle rows.
void Triangle(QPainter& p, double tipX, bool right, double width = 7, const QColor& colour = kArrow) {
  // The base sits width pixels behind the tip: a right-pointing tip at 10 with width 7 has its
  // base at x 3, a left-pointing one at 17. The base runs from row 4 to row 16.
  const double back = right ? tipX - width : tipX + width;
  // With no pen, no outline widens the triangle past its three points.
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({QPointF(tipX, S / 2.0), QPointF(back, S / 2.0 - 6), QPointF(back, S / 2.0 + 6)}));
}

void Bar(QPainter& p, double x, const QColor& colour = kArrow, double width = 2) {
  // A band 12 pixels tall, from row 4 to row 16, whose left edge is at x and which grows rightward
  // by width.
  p.fillRect(QRectF(x, 4, width, S - 8), colour);
}

void Line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width) {
  // Flat caps end the stroke exactly at a and b. Round or square caps would stretch it by half the
  // width, so a marker would no longer stop at rows 2 and 18.
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(a, b);
}

// The red line of a marker at x.
void Marker(QPainter& p, double x) { Line(p, {x, 2}, {x, S - 2.0}, kMarker, 3); }

// Two 2-pixel strokes, each 2 * half long, crossing at centre.
void Plus(QPainter& p, QPointF centre, double half, const QColor& colour) {
  Line(p, {centre.x() - half, centre.y()}, {centre.x() + half, centre.y()}, colour, 2);
  Line(p, {centre.x(), centre.y() - half}, {centre.x(), centre.y() + half}, colour, 2);
}

void Minus(QPainter& p, QPointF centre, double half, const QColor& colour) {
  Line(p, {centre.x() - half, centre.y()}, {centre.x() + half, centre.y()}, colour, 2);
}

// A magnifying glass whose lens holds a plus or a minus.
void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(230, 240, 255));
  // The lens is centred at (8, 8) with radius 5.5. The handle runs from (12, 12) down-right to
  // (18, 18), and the sign inside reaches 3 pixels each way from the lens centre.
  p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
  Line(p, {12, 12}, {18, 18}, kInk, 3);
  if (plus) Plus(p, {8, 8}, 3, kInk);
  else Minus(p, {8, 8}, 3, kInk);
}

// A double-headed horizontal arrow between x0 and x1.
void Span(QPainter& p, double x0, double x1, const QColor& colour) {
  // The shaft stops 3 pixels short of each end so it stays under the 4-pixel-deep heads, whose
  // tips sit exactly at x0 and x1.
  Line(p, {x0 + 3, S / 2.0}, {x1 - 3, S / 2.0}, colour, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({QPointF(x0, S / 2.0), QPointF(x0 + 4, S / 2.0 - 3.5), QPointF(x0 + 4, S / 2.0 + 3.5)}));
  p.drawPolygon(QPolygonF({QPointF(x1, S / 2.0), QPointF(x1 - 4, S / 2.0 - 3.5), QPointF(x1 - 4, S / 2.0 + 3.5)}));
}

void Text(QPainter& p, const QRectF& box, const QString& text, int pixelSize, const QColor& colour) {
  // The size is set in pixels, not points, so the text fills the same share of the 20-pixel
  // picture whatever the screen resolution.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

// A search arrow beside the red bar of an event.
void EventSearch(QPainter& p, bool forward) {
  // Going forward, the red bar is at x 14 to 17 and a right-pointing tip at 12 faces it. Going
  // back, the bar is at 3 to 6 and a left-pointing tip at 8 faces it.
  p.fillRect(QRectF(forward ? 14 : 3, 3, 3, S - 6), kMarker);
  Triangle(p, forward ? 12 : 8, forward, 8);
}

// A printer: paper coming out of its body.
void PrinterBody(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  // The half-pixel corners put 1-pixel outlines on pixel centres, so they stay sharp under
  // antialiasing. The order of drawing matters: the paper goes first, the body (rows 8.5 to 15.5)
  // covers its foot, and the output sheet (13.5 to 18.5) lies over the body.
  p.drawRect(QRectF(5.5, 2.5, 9, 6));
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(QRectF(1.5, 8.5, 17, 7));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 13.5, 9, 5));
}

// Two sheets, one over the other.
void Sheets(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  // The second, tinted sheet is drawn 5 pixels right and 3 down, covering part of the first.
  p.drawRect(QRectF(2.5, 2.5, 10, 12));
  p.setBrush(QColor(230, 240, 255));
  p.drawRect(QRectF(7.5, 5.5, 10, 12));
}

// Draws one picture; the default case leaves the pixmap blank. The double triangles overlap on
// purpose: tips at 5 and 11 with the default width 7 put the bases at 12 and 18.
void Draw(QPainter& p, int index) {
  switch (index) {
    case kImageBeginning: Bar(p, 3); Triangle(p, 5, false); Triangle(p, 11, false); break;
    case kImagePageBack: Triangle(p, 3, false); Triangle(p, 10, false); break;
    case kImagePageForward: Triangle(p, 10, true); Triangle(p, 17, true); break;
    case kImageEnd: Triangle(p, 9, true); Triangle(p, 15, true); Bar(p, 15); break;
    case kImageCursorLeftFast: Bar(p, 15, kInk, 1); Triangle(p, 3, false); Triangle(p, 9, false); break;
    case kImageJumpLeft: Bar(p, 3, kInk, 1); Triangle(p, 5, false); break;
    case kImageCursorLeft: Bar(p, 14, kInk, 1); Triangle(p, 5, false); break;
    case kImageCursorRight: Bar(p, 5, kInk, 1); Triangle(p, 15, true); break;
    case kImageJumpRight: Bar(p, 16, kInk, 1); Triangle(p, 15, true); break;
    case kImageCursorRightFast: Bar(p, 4, kInk, 1); Triangle(p, 11, true); Triangle(p, 17, true); break;
    case kImageInsertMarker: Marker(p, 6); Plus(p, {14, 10}, 4, QColor(0, 140, 0)); break;
    case kImageDeleteMarker: Marker(p, 6); Minus(p, {14, 10}, 4, kInk); break;
    case kImageClearMarkers:
      Marker(p, 5);
      Marker(p, 15);
      Line(p, {4, 5}, {16, 15}, kInk, 2);
      Line(p, {16, 5}, {4, 15}, kInk, 2);
      break;
    // The markers sit at x 2.5 and 17.5, and the arrow between them spans 4.5 to 15.5, so the
    // heads stop 2 pixels inside each red line.
    case kImageZoomOnMarkers: Marker(p, 2.5); Marker(p, 17.5); Span(p, 4.5, 15.5, kInk); break;
    // A thin line at x 4, a left triangle with tip at 6 and base at 12, and a 6-wide bar filling x
    // 12 to 18.
    case kImageStartAtCursor: Line(p, {4, 2}, {4, S - 2.0}, kInk, 1.5); Triangle(p, 6, false, 6); Bar(p, 12, kArrow, 6); break;
    case kImageZoomIn: Magnifier(p, true); break;
    case kImageZoomOut: Magnifier(p, false); break;
    case kImageShowDay:
      p.setPen(QPen(kInk, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 3.5, 15, 14));
      p.fillRect(QRectF(3, 4, 14, 4), kMarker);
      Text(p, QRectF(2, 7, 16, 11), QStringLiteral("1"), 10, kInk);
      break;
    case kImageShowAll: Bar(p, 1); Bar(p, 17); Span(p, 3.5, 16.5, kArrow); break;
    case kImageResetGraph: {
      p.setPen(QPen(kArrow, 2.2));
      p.setBrush(Qt::NoBrush);
      // Qt angles are in sixteenths of a degree. The arc starts at 12 o'clock and sweeps 270
      // degrees anticlockwise to 3 o'clock, leaving the top-right quarter open. The head drawn
      // next sits on the arc's top, at about (10, 4).
      p.drawArc(QRectF(4, 4, 12, 12), 90 * 16, 270 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(kArrow);
      p.drawPolygon(QPolygonF({QPointF(9, 1), QPointF(14, 4), QPointF(9, 7.5)}));
      break;
    }
    case kImageNote:
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(255, 250, 170));
      p.drawRect(QRectF(3.5, 2.5, 13, 15));
      // Three ruled lines, 3 pixels apart, across the yellow note.
      for (double y : {7.0, 10.0, 13.0}) Line(p, {6, y}, {14, y}, kInk, 1);
      break;
    case kImageSearchBack: EventSearch(p, false); break;
    case kImageSearchForward: EventSearch(p, true); break;
    // The text is centred in the whole square, so short strings like this sit in the middle of the
    // button.
    case kImageScaleUp: Text(p, QRectF(0, 0, S, S), QStringLiteral("x2"), 11, kInk); break;
    case kImageScaleDown: Text(p, QRectF(0, 0, S, S), QStringLiteral("/2"), 11, kInk); break;
    case kImageRestVault:
      p.setPen(QPen(kInk, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 2.5, 11, 15));
      p.fillRect(QRectF(5, 10, 10, 7), kArrow);
      break;
    case kImageFast: Text(p, QRectF(0, 0, S, S), QStringLiteral("F"), 14, kArrow); break;
    case kImageLifeOffset: Text(p, QRectF(0, 0, S, S), QStringLiteral("LM"), 9, kInk); break;
    case kImagePrinterSetup: PrinterBody(p); Line(p, {14, 11}, {18, 11}, QColor(0, 140, 0), 2); break;
    case kImageCopy: Sheets(p); break;
    case kImagePrint: PrinterBody(p); break;
    case kLineModeImage: {
      // A zigzag from (2, 15) through four points to (18, 9), stroked with no fill.
      QPainterPath path({2, 15});
      for (const QPointF& point : {QPointF(6, 7), QPointF(10, 12), QPointF(14, 4), QPointF(18, 9)}) path.lineTo(point);
      p.setPen(QPen(kBars, 2));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      break;
    }
    case kBarModeImage: {
      const double heights[] = {8, 13, 5, 10};
      // Four bars 3.4 wide, 4.2 apart from x 2, all standing on row 18 (S - 2). For example, bar 1
      // starts at x 6.2 and is 13 tall, so its top is at row 5.
      for (int i = 0; i < 4; ++i) p.fillRect(QRectF(2 + 4.2 * i, S - 2 - heights[i], 3.4, heights[i]), kBars);
      break;
    }
    default: break;
  }
}

// The pictures made so far, by image index. They are let go when the application object
// ends: pixmaps must not outlive it.
std::map<int, QIcon>& MadeImages() {
  // A function-local static, so it is built on first use and shared by every chart window in the
  // process.
  static std::map<int, QIcon> images;
  return images;
}

// Runs as a post routine, clearing the icons while the application object still exists.
void ForgetImages() { MadeImages().clear(); }

}  // namespace

// Looks up the cached icon first; only a missing index is painted.
QIcon GraphsImage(int index) {
  // Qt keeps the scaled copies of an icon's pixmap in its global cache under keys of that
  // pixmap: pictures painted afresh for every window would pile up there for good.
  std::map<int, QIcon>& made = MadeImages();
  // A stored icon is returned as it is, so every window uses the same pixmap data.
  if (const auto found = made.find(index); found != made.end()) return found->second;
  // The routine is registered only when the map is empty, which means once for each filling of the
  // map rather than on every call.
  if (made.empty()) qAddPostRoutine(ForgetImages);
  QPixmap pixmap(S, S);
  // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
  pixmap.fill(Qt::transparent);
  {
    // The painter lives only in this block, so painting is finished before the pixmap is made into
    // an icon.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, index);
  }
  // emplace returns the position of the new entry, so the caller gets the stored icon itself.
  return made.emplace(index, QIcon(pixmap)).first->second;
}

}  // namespace lt
