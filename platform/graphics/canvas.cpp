#include "platform/graphics/canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/qt_font.h"

namespace lt {

namespace {

QColor ToQColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The pixel of Color in our own images, without a colour object on the way (a page of
// bars asks for one per bar).
QRgb ToQRgb(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Dash patterns of one-pixel pens, in pixels on and off.
QList<qreal> CosmeticDashes(TPenStyle Style) {
  switch (Style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// The custom dashes of Pen in units of Unit pixels; an odd count repeats the last.
QList<qreal> CustomDashes(const TPen& Pen, double Unit) {
  QList<qreal> dashes;
  for (int d : Pen.Dashes()) dashes.push_back(std::max(d, 0) / Unit);
  if (dashes.size() % 2) dashes.push_back(dashes.back());
  return dashes;
}

// The dash pattern of a one-pixel pen, in pixels on and off; empty for a solid line.
QList<qreal> CosmeticPattern(const TPen& Pen) {
  return Pen.Dashes().empty() ? CosmeticDashes(Pen.Style()) : CustomDashes(Pen, 1.0);
}

// Scaled: the mapping in force scales logical units, and a pen of width 1 is one logical
// unit wide like any wider pen; only a pen of width 0 stays one device pixel.
QPen MakeQPen(const TPen& Pen, bool Scaled) {
  if (Pen.Style() == psClear) return QPen(Qt::NoPen);
  QPen pen(ToQColor(Pen.Color()));
  const bool cosmetic = Pen.Width() <= 1;
  if (cosmetic) {
    // One-pixel lines leave out their end pixel, as flat-capped cosmetic lines do.
    pen.setWidth(Scaled && Pen.Width() == 1 ? 1 : 0);
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setWidth(Pen.Width());
    pen.setCapStyle(Pen.Cap() == TPenCap::Round ? Qt::RoundCap
                    : Pen.Cap() == TPenCap::Square ? Qt::SquareCap
                                                   : Qt::FlatCap);
    pen.setJoinStyle(Pen.Join() == TPenJoin::Round   ? Qt::RoundJoin
                     : Pen.Join() == TPenJoin::Bevel ? Qt::BevelJoin
                                                     : Qt::MiterJoin);
  }
  if (cosmetic) {
    const QList<qreal> dashes = CosmeticPattern(Pen);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
  } else if (!Pen.Dashes().empty()) {
    pen.setDashPattern(CustomDashes(Pen, Pen.Width()));
  } else {
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    pen.setStyle(styles[Pen.Style()]);
  }
  return pen;
}

QBrush MakeQBrush(const TBrush& Brush) {
  if (Brush.Bitmap() && !Brush.Bitmap()->Empty()) return QBrush(Brush.Bitmap()->Image());
  static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern,   Qt::NoBrush,       Qt::HorPattern,
                                              Qt::VerPattern,     Qt::FDiagPattern,  Qt::BDiagPattern,
                                              Qt::CrossPattern,   Qt::DiagCrossPattern};
  const Qt::BrushStyle style = styles[Brush.Style()];
  return style == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color()), style);
}

// The composition that performs a binary raster operation; -1 for "no operation".
int CompositionOf(int Rop2) {
  switch (Rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOP: return -1;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QRegion PathRegion(const QPainterPath& Path) {
  QRegion region;
  const bool oddEven = Path.fillRule() == Qt::OddEvenFill;
  for (const QPolygonF& polygon : Path.toSubpathPolygons()) {
    const QRegion part(polygon.toPolygon(), Path.fillRule());
    region = oddEven ? region.xored(part) : region.united(part);
  }
  return region;
}

QPolygon ToQPolygon(std::span<const TPoint> Points) {
  QPolygon polygon(static_cast<qsizetype>(Points.size()));
  for (std::size_t i = 0; i < Points.size(); ++i) polygon.setPoint(static_cast<int>(i), Points[i].X, Points[i].Y);
  return polygon;
}

// Angle in degrees, as QPainter measures it on the ellipse, of the radial through (X, Y).
double RadialAngle(const QRectF& Box, double X, double Y) {
  const QPointF c = Box.center();
  const double rx = std::max(Box.width() / 2, 0.5);
  const double ry = std::max(Box.height() / 2, 0.5);
  return std::atan2(-(Y - c.y()) / ry, (X - c.x()) / rx) * 180.0 / std::numbers::pi;
}

QPointF PointAtAngle(const QRectF& Box, double Degrees) {
  const double a = Degrees * std::numbers::pi / 180.0;
  return {Box.center().x() + Box.width() / 2 * std::cos(a), Box.center().y() - Box.height() / 2 * std::sin(a)};
}

}  // namespace

TCanvas::TCanvas() {
  FPen.OnChange = [this](TObject*) { PenChanged(); };
  FBrush.OnChange = [this](TObject*) { BrushChanged(); };
  FFont.OnChange = [this](TObject*) { FontChanged(); };
  FTextColor = FFont.Color();
}

TCanvas::~TCanvas() { Finish(); }

void TCanvas::SetImage(QImage* Image) {
  Finish();
  FLentPainter = nullptr;
  FImage = Image;
}

void TCanvas::SetPainter(QPainter* Painter, TSize Size) {
  Finish();
  FImage = nullptr;
  FLentPainter = Painter;
  FLentSize = Size;
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = FFontApplied = false;
  FAppliedComposition = -1;
}

void TCanvas::ReleaseTarget() {
  Finish();
  FImage = nullptr;
  FLentPainter = nullptr;
}

void TCanvas::Reset() {
  EndColumnRun();
  const TPen pen;
  FPen.Assign(&pen);
  const TBrush brush;
  FBrush.Assign(&brush);
  const TFont font;
  FFont.SetPixelsPerInch(font.PixelsPerInch());
  FFont.Assign(&font);
  FBkColor = clWhite;
  FBkMode = OPAQUE;
  FTextColor = FFont.Color();
  FTextAlign = TA_LEFT | TA_TOP;
  FRop2 = R2_COPYPEN;
  FCharExtra = 0;
  FArcDirection = AD_COUNTERCLOCKWISE;
  FPolyFillMode = ALTERNATE;
  FSelectedFont.reset();
  FPenPos = {};
  FMapMode = MM_TEXT;
  FWindowOrg = FViewportOrg = {};
  FWindowExt = FViewportExt = {1, 1};
  FClip.reset();
  FClipStack.clear();
  AbortPath();
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = FFontApplied = false;
  FFontLogFont.reset();
}

TSize TCanvas::DeviceSize() const {
  if (FImage) return {FImage->width(), FImage->height()};
  if (FLentPainter) return FLentSize;
  return {};
}

void TCanvas::Finish() {
  EndColumnRun();
  delete FOwnPainter;  // ends it
  FOwnPainter = nullptr;
  // A lent painter goes back to its owner without our mapping.
  if (FLentPainter && FMappingApplied) FLentPainter->setViewTransformEnabled(false);
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = FFontApplied = false;
  FAppliedComposition = -1;
}

QPainter* TCanvas::Painter() {
  if (FLentPainter) return FLentPainter;
  if (!FImage || FImage->isNull()) return nullptr;
  if (!FOwnPainter) {
    // QPainter's fast paths are for 32-bit pixels; a bitmap turns them back into rows.
    if (FImage->format() != QImage::Format_RGB32) FImage->convertTo(QImage::Format_RGB32);
    FOwnPainter = new QPainter(FImage);
    FOwnPainter->setRenderHint(QPainter::TextAntialiasing, false);
  }
  return FOwnPainter;
}

bool TCanvas::Prepare(Use Kind) {
  EndColumnRun();
  QPainter* p = Painter();
  if (!p) return false;
  const bool shape = Kind == Use::Shape || Kind == Use::Fill;
  int composition = shape ? CompositionOf(FRop2) : QPainter::CompositionMode_SourceOver;
  if (composition < 0) return false;
  // A printer has no pixels to combine with: raster modes draw as plain copies there.
  if (composition != QPainter::CompositionMode_SourceOver &&
      !(p->paintEngine() && p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)))
    composition = QPainter::CompositionMode_SourceOver;
  if (composition != FAppliedComposition) {
    p->setCompositionMode(static_cast<QPainter::CompositionMode>(composition));
    FAppliedComposition = composition;
  }
  if (!FMappingApplied) ApplyMapping(*p);
  if (!FClipApplied) ApplyClip(*p);
  if (Kind == Use::Fill) return true;
  if (!FPenApplied) {
    p->setPen(MakeQPen(FPen, ScalesPens()));
    FPenApplied = true;
  }
  if (!FBrushApplied) {
    p->setBrush(MakeQBrush(FBrush));
    p->setBackgroundMode(FBkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(ToQColor(FBkColor));
    FBrushApplied = true;
  }
  return true;
}

void TCanvas::ApplyClip(QPainter& P) {
  // One rectangle clips by the painter's faster rectangle clipping.
  if (FClip && FClip->rectCount() == 1)
    P.setClipRect(FClip->boundingRect());
  else if (FClip)
    P.setClipRegion(*FClip);
  else
    P.setClipping(false);
  FClipApplied = true;
}

void TCanvas::ApplyMapping(QPainter& P) {
  if (FMapMode == MM_ANISOTROPIC) {
    P.setWindow(FWindowOrg.X, FWindowOrg.Y, FWindowExt.cx, FWindowExt.cy);
    P.setViewport(FViewportOrg.X, FViewportOrg.Y, FViewportExt.cx, FViewportExt.cy);
    P.setViewTransformEnabled(true);
  } else {
    P.setViewTransformEnabled(false);
  }
  FMappingApplied = true;
  // Clip regions are given in the units of the mapping, and so are pen widths.
  FClipApplied = false;
  FPenApplied = false;
}

bool TCanvas::ScalesPens() const {
  return FMapMode == MM_ANISOTROPIC && (FWindowExt.cx != FViewportExt.cx || FWindowExt.cy != FViewportExt.cy);
}

int TCanvas::SetMapMode(int Mode) {
  if (Mode != MM_TEXT && Mode != MM_ANISOTROPIC) return 0;
  std::swap(FMapMode, Mode);
  FMappingApplied = false;
  return Mode;
}

void TCanvas::SetWindowOrgEx(int X, int Y) {
  FWindowOrg = {X, Y};
  FMappingApplied = false;
}

// A zero extent would make the mapping singular; the platform refuses it too.
void TCanvas::SetWindowExtEx(int X, int Y) {
  if (X == 0 || Y == 0) return;
  FWindowExt = {X, Y};
  FMappingApplied = false;
}

void TCanvas::SetViewportOrgEx(int X, int Y) {
  FViewportOrg = {X, Y};
  FMappingApplied = false;
}

void TCanvas::SetViewportExtEx(int X, int Y) {
  if (X == 0 || Y == 0) return;
  FViewportExt = {X, Y};
  FMappingApplied = false;
}

int TCanvas::DeviceCaps(int Index) const {
  const QPaintDevice* device = FImage ? static_cast<const QPaintDevice*>(FImage)
                               : FLentPainter ? FLentPainter->device()
                                              : nullptr;
  if (!device) return 0;
  const bool image = FImage != nullptr;
  const TSize size = DeviceSize();
  const int dpiX = image ? ScreenPixelsPerInch : device->logicalDpiX();
  const int dpiY = image ? ScreenPixelsPerInch : device->logicalDpiY();
  switch (Index) {
    case HORZSIZE: return dpiX > 0 ? static_cast<int>(std::lround(size.cx * 25.4 / dpiX)) : 0;
    case VERTSIZE: return dpiY > 0 ? static_cast<int>(std::lround(size.cy * 25.4 / dpiY)) : 0;
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case BITSPIXEL: return image ? 24 : device->depth();
    case PLANES: return 1;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    default: return 0;
  }
}

void TCanvas::PenChanged() {
  FPenApplied = false;
  FLinePattern.reset();
  FRop2 = PenModeToRop2(FPen.Mode());
}

void TCanvas::BrushChanged() { FBrushApplied = false; }

void TCanvas::FontChanged() {
  FTextColor = FFont.Color();
  FFontLogFont.reset();
}

TColor TCanvas::SetBkColor(TColor Color) {
  std::swap(FBkColor, Color);
  FBrushApplied = false;
  return Color;
}

int TCanvas::SetBkMode(int Mode) {
  if (Mode != TRANSPARENT && Mode != OPAQUE) return 0;
  std::swap(FBkMode, Mode);
  FBrushApplied = false;
  return Mode;
}

TColor TCanvas::SetTextColor(TColor Color) {
  std::swap(FTextColor, Color);
  return Color;
}

int TCanvas::SetTextAlign(int Align) {
  std::swap(FTextAlign, Align);
  return Align;
}

int TCanvas::SetROP2(int Rop2) {
  if (Rop2 < R2_BLACK || Rop2 > R2_WHITE) return 0;
  std::swap(FRop2, Rop2);
  return Rop2;
}

int TCanvas::SetTextCharacterExtra(int Extra) {
  std::swap(FCharExtra, Extra);
  return Extra;
}

int TCanvas::SetArcDirection(int Direction) {
  if (Direction != AD_COUNTERCLOCKWISE && Direction != AD_CLOCKWISE) return 0;
  std::swap(FArcDirection, Direction);
  return Direction;
}

int TCanvas::SetPolyFillMode(int Mode) {
  if (Mode != ALTERNATE && Mode != WINDING) return 0;
  std::swap(FPolyFillMode, Mode);
  return Mode;
}

const TLogFont& TCanvas::GetLogFont() const {
  if (FSelectedFont) return *FSelectedFont;
  if (FFontLogFont) return *FFontLogFont;
  TLogFont& font = FFontLogFont.emplace();
  font.FaceName = FFont.Name();
  font.Height = FFont.Height();
  font.Escapement = font.Orientation = FFont.Orientation();
  font.Weight = (FFont.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  font.Italic = (FFont.Style() & fsItalic) != 0;
  font.Underline = (FFont.Style() & fsUnderline) != 0;
  font.StrikeOut = (FFont.Style() & fsStrikeOut) != 0;
  font.Charset = FFont.Charset();
  return font;
}

std::optional<TLogFont> TCanvas::SelectFont(std::optional<TLogFont> Font) {
  std::swap(FSelectedFont, Font);
  return Font;
}

// --- Lines ---

void TCanvas::MoveTo(int X, int Y) {
  EndColumnRun();
  FPenPos = {X, Y};
  if (FPathOpen) FPath.moveTo(X, Y);
}

void TCanvas::DrawLineTo(int X, int Y) {
  if (FPathOpen) {
    FPath.lineTo(X, Y);
  } else if (Prepare(Use::Shape) && FPen.Style() != psClear) {
    // A vertical line may begin a run of lines joined into one.
    if (X == FPenPos.X && Y != FPenPos.Y && JoinsColumnLines() &&
        FAppliedComposition == QPainter::CompositionMode_SourceOver) {
      FRun = {.Open = true,
              .X = X,
              .Low = std::min(Y, FPenPos.Y),
              .High = std::max(Y, FPenPos.Y),
              .Pixel = ToQRgb(FPen.Color())};
    } else if (!DirectLine(FPenPos, {X, Y})) {
      FOwnPainter ? FOwnPainter->drawLine(FPenPos.X, FPenPos.Y, X, Y)
                  : FLentPainter->drawLine(FPenPos.X, FPenPos.Y, X, Y);
    }
  }
  FPenPos = {X, Y};
}

bool TCanvas::JoinsColumnLines() const {
  // Raster modes other than copy combine overlapping pixels twice, dashes restart their
  // pattern, and a scaling mapping places the ends elsewhere: those lines draw at once.
  return FOwnPainter && !FPathOpen && FMapMode == MM_TEXT && FRop2 == R2_COPYPEN && FPen.Style() == psSolid &&
         FPen.Width() <= 1 && FPen.Dashes().empty();
}

void TCanvas::EndColumnRun() const {
  if (!FRun.Open) return;
  FRun.Open = false;
  // The pen may have changed since: the run is drawn in the colour it was begun with.
  if (WritesPixelsDirectly())
    WritePixels(LineRect({FRun.X, FRun.Low}, {FRun.X, FRun.High}), FRun.Pixel);
  else
    FOwnPainter->drawLine(FRun.X, FRun.Low, FRun.X, FRun.High);
}

const TCanvas::LinePattern* TCanvas::DirectPen() const {
  if (FPen.Style() == psClear || FPen.Width() > 1 || !WritesPixelsDirectly()) return nullptr;
  if (!FLinePattern) {
    LinePattern made;
    for (qreal d : CosmeticPattern(FPen)) made.dashes.push_back(static_cast<int>(d));
    // Dashes of no length are left to the painter.
    made.direct = std::find(made.dashes.begin(), made.dashes.end(), 0) == made.dashes.end();
    FLinePattern = std::move(made);
  }
  return FLinePattern->direct ? &*FLinePattern : nullptr;
}

QRect TCanvas::LineRect(TPoint From, TPoint To) {
  // The painter covers [min, max) of the ends whichever way the line runs. Made from its
  // corners: the length of a line far outside the image need not fit an int.
  if (From.X == To.X) return QRect(QPoint(From.X, std::min(From.Y, To.Y)), QPoint(From.X, std::max(From.Y, To.Y) - 1));
  return QRect(QPoint(std::min(From.X, To.X), From.Y), QPoint(std::max(From.X, To.X) - 1, From.Y));
}

bool TCanvas::DirectLine(TPoint From, TPoint To) const {
  // Along a row or a column, with a length (a line of no length is the painter's).
  if ((From.X != To.X && From.Y != To.Y) || From == To) return false;
  const LinePattern* pen = DirectPen();
  if (!pen) return false;
  const std::vector<int>& pattern = pen->dashes;
  if (pattern.empty()) {
    WritePixels(LineRect(From, To), ToQRgb(FPen.Color()));
    return true;
  }
  const bool vertical = From.X == To.X;
  const int a = vertical ? From.Y : From.X;
  const int b = vertical ? To.Y : To.X;
  const int length = vertical ? FImage->height() : FImage->width();
  // The painter begins a dash pattern afresh where it cuts a line at the image's edge.
  if (std::min(a, b) < 0 || std::max(a, b) > length) return false;
  // An opaque background fills the gaps between dashes, as the painter holds it.
  const std::optional<QRgb> gaps = FBkMode == OPAQUE ? std::optional<QRgb>(ToQRgb(FBkColor)) : std::nullopt;
  DirectLinePixels(From, To, ToQRgb(FPen.Color()), pattern, gaps);
  return true;
}

void TCanvas::DirectLinePixels(TPoint From, TPoint To, QRgb Pixel, const std::vector<int>& Pattern,
                               std::optional<QRgb> Gaps) const {
  const bool vertical = From.X == To.X;
  const int a = vertical ? From.Y : From.X;
  const int b = vertical ? To.Y : To.X;
  const int across = vertical ? From.X : From.Y;
  const std::vector<int>& pattern = Pattern;
  // The painter covers [min, max) of the ends whichever way the line runs; a pattern
  // starts at the first pixel drawn, the start's side.
  const int step = b > a ? 1 : -1;
  const int first = b > a ? a : a - 1;
  int period = 0;
  for (int d : pattern) period += d;
  uchar* const bits = FImage->bits();
  const qsizetype stride = FImage->bytesPerLine();
  const auto draw = [&](const QRect& Part) {
    const QRect r = Part.intersected(FImage->rect());
    if (across < (vertical ? r.left() : r.top()) || across > (vertical ? r.right() : r.bottom())) return;
    const int low = std::max(std::min(a, b), vertical ? r.top() : r.left());
    const int high = std::min(std::max(a, b), (vertical ? r.bottom() : r.right()) + 1);
    for (int at = low; at < high; ++at) {
      QRgb colour = Pixel;
      if (period > 0) {
        int phase = (at - first) * step % period;
        std::size_t dash = 0;
        while (phase >= pattern[dash]) phase -= pattern[dash++];
        if (dash % 2) {
          if (!Gaps) continue;
          colour = *Gaps;
        }
      }
      const int x = vertical ? across : at, y = vertical ? at : across;
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    }
  };
  if (!FClip) draw(FImage->rect());
  else for (const QRect& part : *FClip) draw(part);
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  if (FPathOpen) {
    FPath.moveTo(Points[0].X, Points[0].Y);
    for (const TPoint& p : Points.subspan(1)) FPath.lineTo(p.X, p.Y);
    return;
  }
  if (Points.size() < 2 || !Prepare(Use::Shape) || FPen.Style() == psClear || DirectPolyline(Points)) return;
  Painter()->drawPolyline(ToQPolygon(Points));
}

bool TCanvas::DirectPolyline(std::span<const TPoint> Points) const {
  // A dash pattern runs on from one segment into the next: solid pens only. The painter
  // covers each segment as it covers a line of its own.
  const LinePattern* pattern = DirectPen();
  if (!pattern || !pattern->dashes.empty()) return false;
  for (std::size_t i = 1; i < Points.size(); ++i) {
    const TPoint from = Points[i - 1], to = Points[i];
    if ((from.X != to.X && from.Y != to.Y) || from == to) return false;
  }
  const QRgb pixel = ToQRgb(FPen.Color());
  for (std::size_t i = 1; i < Points.size(); ++i) WritePixels(LineRect(Points[i - 1], Points[i]), pixel);
  // Each segment stops short of its far end along its axis, but the painter joins the segments:
  // a corner both segments stop short of (the lower right of a bevel) is still drawn, and so
  // is the point where a polyline that ends where it began closes.
  const bool closed = Points.size() > 2 && Points.front() == Points.back();
  for (std::size_t i = closed ? 0 : 1; i + 1 < Points.size(); ++i)
    WritePixels({Points[i].X, Points[i].Y, 1, 1}, pixel);
  return true;
}

// --- Shapes ---

QRect TCanvas::ShapeRect(int& X1, int& Y1, int& X2, int& Y2) const {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  // QPainter outlines a QRect one pixel beyond its width; GDI stops one short of Right.
  QRect rect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
  if (FPen.Style() == psInsideFrame && FPen.Width() > 1) {
    const int inset = FPen.Width() / 2;
    rect.adjust(inset, inset, -inset, -inset);
  }
  return rect;
}

void TCanvas::DrawShapePath(const QPainterPath& Path, bool Fill, bool Stroke) {
  if (!Prepare(Use::Shape)) return;
  QPainter* p = Painter();
  if (!Stroke) {
    p->setPen(Qt::NoPen);
    FPenApplied = false;
  }
  if (!Fill) {
    p->setBrush(Qt::NoBrush);
    FBrushApplied = false;
  }
  p->drawPath(Path);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (FPathOpen) {
    FPath.addRect(QRectF(X1, Y1, X2 - X1, Y2 - Y1));
    return;
  }
  const QRect rect = ShapeRect(X1, Y1, X2, Y2);
  if (X2 - X1 < 1 || Y2 - Y1 < 1) return;
  // A one-pixel solid outline in the fill's own colour covers what a plain fill of the
  // whole rectangle covers, at a fraction of the cost of stroking it (bars of one colour).
  if (FPen.Style() == psSolid && FPen.Width() <= 1 && FPen.Dashes().empty() && FBrush.Style() == bsSolid &&
      (!FBrush.Bitmap() || FBrush.Bitmap()->Empty()) && FPen.Color() == FBrush.Color()) {
    if (!Prepare(Use::Fill)) return;
    QPainter* p = Painter();
    const bool copy = FAppliedComposition == QPainter::CompositionMode_SourceOver;
    if (copy && p->transform().type() <= QTransform::TxTranslate) {
      FillSolid(QRect(X1, Y1, X2 - X1, Y2 - Y1), FBrush.Color());
      return;
    }
  }
  if (!Prepare(Use::Shape)) return;
  QPainter* p = Painter();
  const bool copy = FAppliedComposition == QPainter::CompositionMode_SourceOver;
  if (DirectFrame(rect)) return;
  if (FPen.Style() == psClear || copy || FPen.Width() > 1 || FBrush.Style() == bsClear) {
    p->drawRect(rect);
    return;
  }
  // Raster modes combine every pixel once: the fill stays inside the outline.
  p->setPen(Qt::NoPen);
  p->drawRect(rect.adjusted(1, 1, -1, -1));
  p->setPen(MakeQPen(FPen, ScalesPens()));
  p->setBrush(Qt::NoBrush);
  p->drawRect(rect);
  FBrushApplied = false;
}

bool TCanvas::WritesPixelsDirectly() const {
  // Our own 32-bit image, drawn on in its own pixels (no mapping, no moved painter, not
  // shared with a copy) in copy mode.
  return FOwnPainter && FImage->format() == QImage::Format_RGB32 && FImage->devicePixelRatio() == 1.0 &&
         FImage->isDetached() && FMapMode == MM_TEXT && FMappingApplied && FClipApplied && !FPathOpen &&
         FAppliedComposition == QPainter::CompositionMode_SourceOver &&
         FOwnPainter->transform().type() == QTransform::TxNone;
}

void TCanvas::FillSolid(const QRect& Rect, TColor Color) {
  if (!WritesPixelsDirectly()) {
    Painter()->fillRect(Rect, SolidFill(Color));
    return;
  }
  // The painter's solid fill sets up every row of a rectangle on its own, the cost of a
  // page of thin bars: the rows are written here.
  WritePixels(Rect, ToQRgb(Color));
}

bool TCanvas::DirectFrame(const QRect& Rect) const {
  // A solid one-pixel outline, filled plainly or not at all, within the image: the
  // painter outlines the rectangle's edge rows and columns (the right and bottom ones
  // inside the rectangle it is given) and fills what they enclose.
  const bool solidFill = FBrush.Style() == bsSolid && (!FBrush.Bitmap() || FBrush.Bitmap()->Empty());
  const LinePattern* pattern = DirectPen();
  if (!pattern || !pattern->dashes.empty() || !(solidFill || FBrush.Style() == bsClear) || Rect.width() < 1 ||
      Rect.height() < 1 || !FImage->rect().contains(Rect.adjusted(0, 0, 1, 1)))
    return false;
  const QRect outline = Rect.adjusted(0, 0, 1, 1);
  if (solidFill) WritePixels(outline.adjusted(1, 1, -1, -1), ToQRgb(FBrush.Color()));
  const QRgb pen = ToQRgb(FPen.Color());
  WritePixels({outline.left(), outline.top(), outline.width(), 1}, pen);
  WritePixels({outline.left(), outline.bottom(), outline.width(), 1}, pen);
  WritePixels({outline.left(), outline.top() + 1, 1, outline.height() - 2}, pen);
  WritePixels({outline.right(), outline.top() + 1, 1, outline.height() - 2}, pen);
  return true;
}

void TCanvas::WritePixels(const QRect& Rect, QRgb Pixel) const {
  const QRgb pixel = Pixel;
  const QRect area = Rect.intersected(FImage->rect());
  uchar* const bits = FImage->bits();
  const qsizetype stride = FImage->bytesPerLine();
  const auto fill = [&](const QRect& Part) {
    const QRect r = area.intersected(Part);
    if (r.isEmpty()) return;
    uchar* row = bits + r.top() * stride + r.left() * qsizetype(sizeof(QRgb));
    uchar* const end = row + r.height() * stride;
    const int width = r.width();
    // Bars are mostly a pixel or two wide: their rows are a store or two each.
    if (width == 1) {
      for (; row != end; row += stride) *reinterpret_cast<QRgb*>(row) = pixel;
    } else if (width == 2) {
      for (; row != end; row += stride) reinterpret_cast<QRgb*>(row)[0] = reinterpret_cast<QRgb*>(row)[1] = pixel;
    } else {
      for (; row != end; row += stride) std::fill_n(reinterpret_cast<QRgb*>(row), width, pixel);
    }
  };
  if (!FClip) fill(area);
  else for (const QRect& part : *FClip) fill(part);
}

const QBrush& TCanvas::SolidFill(TColor Color) {
  if (FSolidFillColor != Color) {
    FSolidFill = QBrush(ToQColor(Color));
    FSolidFillColor = Color;
  }
  return FSolidFill;
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (FPathOpen) {
    FPath.addEllipse(QRectF(X1, Y1, X2 - X1, Y2 - Y1));
    return;
  }
  const QRect rect = ShapeRect(X1, Y1, X2, Y2);
  if (X2 - X1 < 1 || Y2 - Y1 < 1 || !Prepare(Use::Shape)) return;
  Painter()->drawEllipse(rect);
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  const QRect rect = ShapeRect(X1, Y1, X2, Y2);
  if (FPathOpen) {
    FPath.addRoundedRect(QRectF(rect), std::abs(X3) / 2.0, std::abs(Y3) / 2.0);
    return;
  }
  if (X2 - X1 < 1 || Y2 - Y1 < 1 || !Prepare(Use::Shape)) return;
  Painter()->drawRoundedRect(rect, std::abs(X3) / 2.0, std::abs(Y3) / 2.0);
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.size() < 2) return;
  if (FPathOpen) {
    FPath.addPolygon(QPolygonF(ToQPolygon(Points)));
    FPath.closeSubpath();
    return;
  }
  if (!Prepare(Use::Shape)) return;
  Painter()->drawPolygon(ToQPolygon(Points), FPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void TCanvas::ArcShape(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  const QRect box = ShapeRect(X1, Y1, X2, Y2);
  const QRectF boxF(box);
  const double start = RadialAngle(boxF, X3, Y3);
  const double end = RadialAngle(boxF, X4, Y4);
  double span = FArcDirection == AD_COUNTERCLOCKWISE ? end - start : -(start - end);
  if (FArcDirection == AD_COUNTERCLOCKWISE) {
    while (span <= 0) span += 360;
  } else {
    while (span >= 0) span -= 360;
  }
  const QPointF first = PointAtAngle(boxF, start);
  const QPointF last = PointAtAngle(boxF, start + span);
  if (Kind == 2) {  // ArcTo
    if (FPathOpen) {
      FPath.lineTo(first);
      FPath.arcTo(boxF, start, span);
    } else {
      LineTo(static_cast<int>(std::lround(first.x())), static_cast<int>(std::lround(first.y())));
      if (Prepare(Use::Shape)) Painter()->drawArc(box, static_cast<int>(std::lround(start * 16)),
                                                  static_cast<int>(std::lround(span * 16)));
    }
    FPenPos = {static_cast<int>(std::lround(last.x())), static_cast<int>(std::lround(last.y()))};
    return;
  }
  if (FPathOpen) {
    if (Kind == 1) FPath.moveTo(boxF.center());
    FPath.arcMoveTo(boxF, start);
    FPath.arcTo(boxF, start, span);
    if (Kind == 1) FPath.closeSubpath();
    return;
  }
  if (box.width() < 0 || box.height() < 0 || !Prepare(Use::Shape)) return;
  const int a = static_cast<int>(std::lround(start * 16));
  const int s = static_cast<int>(std::lround(span * 16));
  if (Kind == 1)
    Painter()->drawPie(box, a, s);
  else
    Painter()->drawArc(box, a, s);
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  ArcShape(0, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  ArcShape(1, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  ArcShape(2, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// --- Fills ---

void TCanvas::FillRect(const TRect& Rect) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  PatBlt(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
}

void TCanvas::PatBlt(int X, int Y, int Width, int Height, std::uint32_t Rop) {
  if (Width < 0) {
    X += Width;
    Width = -Width;
  }
  if (Height < 0) {
    Y += Height;
    Height = -Height;
  }
  if (Width == 0 || Height == 0 || !Prepare(Use::Copy)) return;
  QPainter* p = Painter();
  const QRect rect(X, Y, Width, Height);
  switch (Rop) {
    case PATCOPY: p->fillRect(rect, p->brush()); return;
    case BLACKNESS: p->fillRect(rect, Qt::black); return;
    case WHITENESS: p->fillRect(rect, Qt::white); return;
    default: break;
  }
  const int mode = Rop == PATINVERT ? QPainter::RasterOp_SourceXorDestination
                   : Rop == DSTINVERT ? QPainter::RasterOp_NotDestination
                                      : QPainter::CompositionMode_SourceOver;
  if (mode != QPainter::CompositionMode_SourceOver && p->paintEngine() &&
      p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    p->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
    FAppliedComposition = mode;
  }
  p->fillRect(rect, p->brush());
}

TColor TCanvas::GetPixel(int X, int Y) const {
  EndColumnRun();
  if (!FImage || !FImage->valid(X, Y) || !PtVisible(X, Y)) return CLR_INVALID;
  const QRgb rgb = FImage->pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (!Prepare(Use::Copy)) return;
  Painter()->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
}

// --- Text ---

TSize TCanvas::TextExtent(std::string_view Text) const { return TextExtentIn(GetLogFont(), Text); }

TSize TCanvas::TextExtentIn(const TLogFont& Font, std::string_view Text) const {
  TSize size = textMetrics().TextExtent(Font, Text);
  if (FCharExtra != 0) size.cx += FCharExtra * static_cast<int>(ToQString(Text).size());
  return size;
}

int TCanvas::TextAscent() const { return textMetrics().Ascent(GetLogFont()); }

const QFont& TCanvas::QFontOf(const TLogFont& Font) {
  // Keeping the font object lets the painter find its glyphs again without a search.
  if (!FTextFont || FTextFont->first != Font || FTextFontExtra != FCharExtra) {
    QFont font = ToQFont(Font);
    if (FCharExtra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, FCharExtra);
    FTextFont.emplace(Font, font);
    FTextFontExtra = FCharExtra;
    FFontApplied = false;
  }
  return FTextFont->second;
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  const TLogFont& logFont = GetLogFont();
  const TSize extent = TextExtentIn(logFont, Text);
  const int ascent = textMetrics().Ascent(logFont);
  if (FTextAlign & TA_UPDATECP) {
    X = FPenPos.X;
    Y = FPenPos.Y;
  }
  const int horizontal = FTextAlign & TA_CENTER;
  const int vertical = FTextAlign & TA_BASELINE;
  const int dx = horizontal == TA_CENTER ? -(extent.cx / 2) : horizontal == TA_RIGHT ? -extent.cx : 0;
  const int dy = vertical == TA_BASELINE ? -ascent : vertical == TA_BOTTOM ? -extent.cy : 0;
  const QFont& font = QFontOf(logFont);
  const QString text = ToQString(Text);
  const double angle = logFont.Escapement / 10.0;
  if (FTextAlign & TA_UPDATECP) FPenPos.X += extent.cx;

  if (FPathOpen) {
    QPainterPath glyphs;
    glyphs.addText(QPointF(dx, dy + ascent), font, text);
    QTransform place;
    place.translate(X, Y);
    place.rotate(-angle);
    FPath.addPath(place.map(glyphs));
    return;
  }
  if (!Prepare(Use::Text)) return;
  QPainter* p = Painter();
  // Upright text on a surface moved by whole pixels only: placed where the moved
  // painter would place it, without saving and restoring all of the painter's state.
  const QTransform& moved = p->combinedTransform();
  const bool upright = angle == 0 && moved.type() <= QTransform::TxTranslate &&
                       moved.dx() == std::floor(moved.dx()) && moved.dy() == std::floor(moved.dy());
  if (!upright) {
    p->save();
    p->translate(X, Y);
    if (angle != 0) p->rotate(-angle);
    X = Y = 0;
  }
  if (FBkMode == OPAQUE) p->fillRect(QRect(X + dx, Y + dy, extent.cx, extent.cy), ToQColor(FBkColor));
  // Setting a font makes the painter look its glyphs up anew: only a new font is set.
  if (!FFontApplied) {
    p->setFont(font);
    FFontApplied = true;
  }
  p->setPen(ToQColor(FTextColor));
  p->drawText(QPointF(X + dx, Y + dy + ascent), text);
  if (upright) {
    FPenApplied = false;
  } else {
    // The pen and font saved come back.
    p->restore();
    FFontApplied = false;
  }
}

// --- Pictures ---

void TCanvas::Draw(int X, int Y, const TGraphic& Graphic) {
  if (Graphic.Empty()) return;
  Graphic.Draw(*this, {X, Y, X + Graphic.Width(), Y + Graphic.Height()});
}

void TCanvas::StretchDraw(const TRect& Rect, const TGraphic& Graphic) {
  if (Graphic.Empty()) return;
  Graphic.Draw(*this, Rect);
}

void TCanvas::DrawImage(const TRect& Rect, const QImage& Source) {
  if (Source.isNull() || !Prepare(Use::Copy)) return;
  const QRect target(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  // Drawing an image onto itself needs a copy to read from.
  if (&Source == FImage)
    Painter()->drawImage(target, Source.copy());
  else
    Painter()->drawImage(target, Source);
}

void TCanvas::BitBlt(int X, int Y, int Width, int Height, const QImage& Source, int SourceX, int SourceY,
                     std::uint32_t Rop) {
  if (Width <= 0 || Height <= 0 || Source.isNull() || !Prepare(Use::Copy)) return;
  QPainter* p = Painter();
  const int mode = Rop == SRCINVERT ? QPainter::RasterOp_SourceXorDestination
                   : Rop == SRCAND  ? QPainter::RasterOp_SourceAndDestination
                   : Rop == SRCPAINT ? QPainter::RasterOp_SourceOrDestination
                                     : QPainter::CompositionMode_SourceOver;
  if (mode != FAppliedComposition && p->paintEngine() && p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    p->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
    FAppliedComposition = mode;
  }
  const QRect part(SourceX, SourceY, Width, Height);
  if (&Source == FImage)
    p->drawImage(QPoint(X, Y), Source.copy(part));
  else
    p->drawImage(QPoint(X, Y), Source, part);
}

// --- Paths ---

void TCanvas::BeginPath() {
  FPath = QPainterPath();
  FPath.moveTo(FPenPos.X, FPenPos.Y);
  FPathOpen = true;
  FPathReady = false;
}

void TCanvas::EndPath() {
  if (!FPathOpen) return;
  FPathOpen = false;
  FPathReady = true;
  FPath.setFillRule(FPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void TCanvas::AbortPath() {
  FPathOpen = FPathReady = false;
  FPath = QPainterPath();
}

void TCanvas::StrokePath() {
  if (FPathReady) DrawShapePath(FPath, false, true);
  AbortPath();
}

void TCanvas::FillPath() {
  if (FPathReady) DrawShapePath(FPath, true, false);
  AbortPath();
}

void TCanvas::StrokeAndFillPath() {
  if (FPathReady) DrawShapePath(FPath, true, true);
  AbortPath();
}

void TCanvas::WidenPath() {
  if (!FPathReady) return;
  QPainterPathStroker stroker(MakeQPen(FPen, ScalesPens()));
  stroker.setWidth(std::max(FPen.Width(), 1));
  const Qt::FillRule rule = FPath.fillRule();
  FPath = stroker.createStroke(FPath);
  FPath.setFillRule(rule);
}

void TCanvas::SelectClipPath(TRegionMode Mode) {
  if (!FPathReady) return;
  ExtSelectClipRgn(PathRegion(FPath), Mode);
  AbortPath();
}

// --- Clipping ---

QRegion TCanvas::Surface() const {
  const TSize size = DeviceSize();
  if (FMapMode != MM_ANISOTROPIC) return QRegion(0, 0, size.cx, size.cy);
  // The device in logical units.
  auto logical = [](int Device, int ViewportOrg, int ViewportExt, int WindowOrg, int WindowExt) {
    return static_cast<int>(std::floor((Device - ViewportOrg) * static_cast<double>(WindowExt) / ViewportExt)) +
           WindowOrg;
  };
  const int x0 = logical(0, FViewportOrg.X, FViewportExt.cx, FWindowOrg.X, FWindowExt.cx);
  const int x1 = logical(size.cx, FViewportOrg.X, FViewportExt.cx, FWindowOrg.X, FWindowExt.cx);
  const int y0 = logical(0, FViewportOrg.Y, FViewportExt.cy, FWindowOrg.Y, FWindowExt.cy);
  const int y1 = logical(size.cy, FViewportOrg.Y, FViewportExt.cy, FWindowOrg.Y, FWindowExt.cy);
  return QRegion(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1))));
}

void TCanvas::SelectClipRgn(const std::optional<QRegion>& Region) {
  FClip = Region;
  FClipApplied = false;
}

void TCanvas::ExtSelectClipRgn(const QRegion& Region, TRegionMode Mode) {
  const QRegion current = FClip ? *FClip : Surface();
  switch (Mode) {
    case RGN_AND: FClip = current.intersected(Region); break;
    case RGN_OR: FClip = current.united(Region); break;
    case RGN_XOR: FClip = current.xored(Region); break;
    case RGN_DIFF: FClip = current.subtracted(Region); break;
    case RGN_COPY: FClip = Region; break;
  }
  FClipApplied = false;
}

void TCanvas::SaveClip() { FClipStack.push_back(FClip); }

void TCanvas::RestoreClip() {
  if (FClipStack.empty()) {
    FClip.reset();
  } else {
    FClip = std::move(FClipStack.back());
    FClipStack.pop_back();
  }
  FClipApplied = false;
}

bool TCanvas::PtVisible(int X, int Y) const { return !FClip || FClip->contains(QPoint(X, Y)); }

QRegion TCanvas::RectRegion(int X1, int Y1, int X2, int Y2) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  return QRegion(X1, Y1, X2 - X1, Y2 - Y1);
}

QRegion TCanvas::EllipticRegion(int X1, int Y1, int X2, int Y2) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  return QRegion(X1, Y1, X2 - X1, Y2 - Y1, QRegion::Ellipse);
}

QRegion TCanvas::RoundRectRegion(int X1, int Y1, int X2, int Y2, int W, int H) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  QPainterPath path;
  path.addRoundedRect(QRectF(X1, Y1, X2 - X1, Y2 - Y1), std::abs(W) / 2.0, std::abs(H) / 2.0);
  return PathRegion(path);
}

QRegion TCanvas::PolygonRegion(std::span<const TPoint> Points, int FillMode) {
  if (Points.size() < 3) return QRegion();
  return QRegion(ToQPolygon(Points), FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

}  // namespace lt
