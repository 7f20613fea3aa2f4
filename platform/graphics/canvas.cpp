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
  if (!Pen.Dashes().empty()) {
    QList<qreal> dashes;
    const double unit = cosmetic ? 1.0 : Pen.Width();
    for (int d : Pen.Dashes()) dashes.push_back(std::max(d, 0) / unit);
    if (dashes.size() % 2) dashes.push_back(dashes.back());
    pen.setDashPattern(dashes);
  } else if (cosmetic) {
    const QList<qreal> dashes = CosmeticDashes(Pen.Style());
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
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
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = false;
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
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = false;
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
  FPenApplied = FBrushApplied = FClipApplied = FMappingApplied = false;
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
  FRop2 = PenModeToRop2(FPen.Mode());
}

void TCanvas::BrushChanged() { FBrushApplied = false; }

void TCanvas::FontChanged() { FTextColor = FFont.Color(); }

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

TLogFont TCanvas::GetLogFont() const {
  if (FSelectedFont) return *FSelectedFont;
  TLogFont font;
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
      FRun = {.Open = true, .X = X, .Low = std::min(Y, FPenPos.Y), .High = std::max(Y, FPenPos.Y)};
    } else {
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
  FOwnPainter->drawLine(FRun.X, FRun.Low, FRun.X, FRun.High);
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  if (FPathOpen) {
    FPath.moveTo(Points[0].X, Points[0].Y);
    for (const TPoint& p : Points.subspan(1)) FPath.lineTo(p.X, p.Y);
    return;
  }
  if (Points.size() < 2 || !Prepare(Use::Shape) || FPen.Style() == psClear) return;
  Painter()->drawPolyline(ToQPolygon(Points));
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
      p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), SolidFill(FBrush.Color()));
      return;
    }
  }
  if (!Prepare(Use::Shape)) return;
  QPainter* p = Painter();
  const bool copy = FAppliedComposition == QPainter::CompositionMode_SourceOver;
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

TSize TCanvas::TextExtent(std::string_view Text) const {
  TSize size = textMetrics().TextExtent(GetLogFont(), Text);
  if (FCharExtra != 0) size.cx += FCharExtra * static_cast<int>(ToQString(Text).size());
  return size;
}

int TCanvas::TextAscent() const { return textMetrics().Ascent(GetLogFont()); }

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  const TLogFont logFont = GetLogFont();
  const TSize extent = TextExtent(Text);
  const int ascent = TextAscent();
  if (FTextAlign & TA_UPDATECP) {
    X = FPenPos.X;
    Y = FPenPos.Y;
  }
  const int horizontal = FTextAlign & TA_CENTER;
  const int vertical = FTextAlign & TA_BASELINE;
  const int dx = horizontal == TA_CENTER ? -(extent.cx / 2) : horizontal == TA_RIGHT ? -extent.cx : 0;
  const int dy = vertical == TA_BASELINE ? -ascent : vertical == TA_BOTTOM ? -extent.cy : 0;
  QFont font = ToQFont(logFont);
  if (FCharExtra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, FCharExtra);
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
  p->save();
  p->translate(X, Y);
  if (angle != 0) p->rotate(-angle);
  if (FBkMode == OPAQUE) p->fillRect(QRect(dx, dy, extent.cx, extent.cy), ToQColor(FBkColor));
  p->setFont(font);
  p->setPen(ToQColor(FTextColor));
  p->drawText(QPointF(dx, dy + ascent), text);
  p->restore();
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
