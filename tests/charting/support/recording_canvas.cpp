/*
 * RecordingCanvas is a TVodCanvas3D that draws into its own FSurface bitmap and logs each
 * overridden drawing call as a CanvasCall before forwarding it to the base class, so the pixels
 * are still drawn. Each entry holds the operation name, its arguments flattened to ints, any text,
 * the current FDepth, and the pen and brush state at that moment. Tests read the log through Calls
 * (by operation), Ops (as strings) or Ops(Depth) (one depth only). Every override keeps the Nest
 * returned by Record alive in n until the base call has returned.
 */
#include "recording_canvas.h"

#include "charting/canvas/blend.h"
#include "charting/canvas/view3d_options.h"
#include "charting/core/rounding.h"

namespace lt::test {

namespace {

// Turns points into X, Y pairs: {(1,2),(3,4)} becomes 1,2,3,4. CanvasCall::Points reads these
// pairs back.
std::vector<int> Flat(std::span<const TPoint> Points) {
  std::vector<int> args;
  for (const TPoint& p : Points) {
    args.push_back(p.X);
    args.push_back(p.Y);
  }
  return args;
}

// Keeps two decimals of a double as an integer, so that angles, percentages and radii fit in the
// int argument list. For example, 45.5 is recorded as 4550.
int Real(double Value) { return Round(Value * 100); }

}  // namespace

// Builds the form "Op(a,b,...,"text")". For example, MoveTo gives MoveTo(3,4), TextOut gives
// TextOut(1,2,"hi"), a call with neither arguments nor text gives EndEntity(), and text without
// arguments gets no leading comma.
std::string CanvasCall::ToString() const {
  std::string s = Op + "(";
  for (std::size_t i = 0; i < Args.size(); ++i) s += (i ? "," : "") + std::to_string(Args[i]);
  if (!Text.empty()) s += std::string(Args.empty() ? "" : ",") + "\"" + Text + "\"";
  return s + ")";
}

// Pairs the arguments up from the start. Extra trailing values such as PolylineWithZ's Z therefore
// either form one more point, or are dropped if their count is odd.
std::vector<TPoint> CanvasCall::Points() const {
  std::vector<TPoint> points;
  for (std::size_t i = 0; i + 1 < Args.size(); i += 2) points.push_back({Args[i], Args[i + 1]});
  return points;
}

// Starts as a flat canvas: buffering is off, there are no 3D options, the background is white, and
// Projection uses depth 0 over the whole surface.
RecordingCanvas::RecordingCanvas(int Width, int Height) : FSurface(Width, Height) {
  SetUseBuffer(false);
  InitWindow(&FSurface.Canvas(), nullptr, clWhite, false, {0, 0, Width, Height});
  Projection(0, {0, 0, Width, Height});
}

RecordingCanvas::~RecordingCanvas() = default;

// Re-initialises the same surface with the given 3D options and MaxDepth. It must run before the
// 3D drawing to be recorded, because InitWindow and Projection set up the window again.
void RecordingCanvas::Start3D(TView3DOptions* Options, int MaxDepth) {
  const TRect all{0, 0, FSurface.Width(), FSurface.Height()};
  InitWindow(&FSurface.Canvas(), Options, clWhite, true, all);
  Projection(MaxDepth, all);
}

// Returns copies of the entries whose Op matches exactly, in the order they were logged. The
// result is empty if there are none.
std::vector<CanvasCall> RecordingCanvas::Calls(std::string_view Op) const {
  std::vector<CanvasCall> calls;
  for (const CanvasCall& c : Log)
    if (c.Op == Op) calls.push_back(c);
  return calls;
}

std::vector<std::string> RecordingCanvas::Ops() const {
  std::vector<std::string> ops;
  for (const CanvasCall& c : Log) ops.push_back(c.ToString());
  return ops;
}

// Only entries whose recorded Depth equals Depth are kept. For example, Ops(0) leaves out calls
// logged at any other depth.
std::vector<std::string> RecordingCanvas::Ops(int Depth) const {
  std::vector<std::string> ops;
  for (const CanvasCall& c : Log)
    if (c.Depth == Depth) ops.push_back(c.ToString());
  return ops;
}

// Captures the pen and brush as they are before the base draws, so a test can check which colour
// and style a shape was drawn with.
RecordingCanvas::Nest RecordingCanvas::Record(std::string Op, std::vector<int> Args, std::string Text) {
  CanvasCall call;
  call.Op = std::move(Op);
  call.Args = std::move(Args);
  call.Text = std::move(Text);
  call.Depth = FDepth;
  // When there is no pen or brush, those fields keep the values a default CanvasCall has.
  if (CanvasPen) {
    call.PenColor = CanvasPen->Color();
    call.PenStyle = CanvasPen->Style();
    call.PenWidth = CanvasPen->Width();
    call.PenMode = CanvasPen->Mode();
  }
  if (CanvasBrush) {
    call.BrushColor = CanvasBrush->Color();
    call.BrushStyle = CanvasBrush->Style();
  }
  Log.push_back(std::move(call));
  // The Nest is built from FDepth. Callers keep it in n while the base call runs, so it lasts
  // exactly as long as the forwarded drawing.
  return Nest(FDepth);
}

// --- 2D ---

std::unique_ptr<TVodBlend> RecordingCanvas::BeginBlending(const TRect& R, TVodTransparency Transparency) {
  // Logs the rectangle and the transparency as ints. The blend object itself comes from the base
  // class and is handed back to it in EndBlending.
  auto n = Record("BeginBlending", {R.Left, R.Top, R.Right, R.Bottom, Transparency});
  return TVodCanvas3D::BeginBlending(R, Transparency);
}

void RecordingCanvas::EndBlending(std::unique_ptr<TVodBlend> Blend) {
  auto n = Record("EndBlending", {});
  TVodCanvas3D::EndBlending(std::move(Blend));
}

void RecordingCanvas::SetPixel(int X, int Y, TColor Color) {
  auto n = Record("SetPixel", {X, Y, Color});
  TVodCanvas3D::SetPixel(X, Y, Color);
}

void RecordingCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  auto n = Record("Arc", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
  TVodCanvas3D::Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void RecordingCanvas::Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                            double HolePercent) {
  // The angles and HolePercent go through Real, so 90.0 is recorded as 9000.
  auto n = Record("Donut", {XCenter, YCenter, XRadius, YRadius, Real(StartAngle), Real(EndAngle), Real(HolePercent)});
  TVodCanvas3D::Donut(XCenter, YCenter, XRadius, YRadius, StartAngle, EndAngle, HolePercent);
}

void RecordingCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  // Only the graphic's size is logged, not which graphic it is. A null graphic logs a size of 0,0.
  auto n = Record("Draw", {X, Y, Graphic ? Graphic->Width() : 0, Graphic ? Graphic->Height() : 0});
  TVodCanvas3D::Draw(X, Y, Graphic);
}

void RecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  auto n = Record("Ellipse", {X1, Y1, X2, Y2});
  TVodCanvas3D::Ellipse(X1, Y1, X2, Y2);
}

void RecordingCanvas::FillRect(const TRect& Rect) {
  auto n = Record("FillRect", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
  TVodCanvas3D::FillRect(Rect);
}

// The rectangle is passed by reference to the base, so the logged values are the ones from before
// the base call.
void RecordingCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  auto n = Record("Frame3D", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, TopColor, BottomColor, Width});
  TVodCanvas3D::Frame3D(Rect, TopColor, BottomColor, Width);
}

void RecordingCanvas::LineTo(int X, int Y) {
  auto n = Record("LineTo", {X, Y});
  TVodCanvas3D::LineTo(X, Y);
}

void RecordingCanvas::MoveTo(int X, int Y) {
  auto n = Record("MoveTo", {X, Y});
  TVodCanvas3D::MoveTo(X, Y);
}

void RecordingCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  auto n = Record("Pie", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
  TVodCanvas3D::Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void RecordingCanvas::Rectangle(int X0, int Y0, int X1, int Y1) {
  auto n = Record("Rectangle", {X0, Y0, X1, Y1});
  TVodCanvas3D::Rectangle(X0, Y0, X1, Y1);
}

void RecordingCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  auto n = Record("RoundRect", {X1, Y1, X2, Y2, X3, Y3});
  TVodCanvas3D::RoundRect(X1, Y1, X2, Y2, X3, Y3);
}

void RecordingCanvas::StretchDraw(const TRect& Rect, const TGraphic* Graphic) {
  // Only the target rectangle is logged; the graphic is not.
  auto n = Record("StretchDraw", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
  TVodCanvas3D::StretchDraw(Rect, Graphic);
}

void RecordingCanvas::TextOut(int X, int Y, const std::string& Text) {
  auto n = Record("TextOut", {X, Y}, Text);
  TVodCanvas3D::TextOut(X, Y, Text);
}

void RecordingCanvas::ClipRectangle(const TRect& Rect) {
  auto n = Record("ClipRectangle", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
  TVodCanvas3D::ClipRectangle(Rect);
}

// Logged under a name of its own so that a test can tell this overload from the plain
// ClipRectangle.
void RecordingCanvas::ClipRectangle(const TRect& Rect, int RoundSize) {
  auto n = Record("ClipRoundRectangle", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, RoundSize});
  TVodCanvas3D::ClipRectangle(Rect, RoundSize);
}

void RecordingCanvas::ClipEllipse(const TRect& Rect, bool Inverted) {
  auto n = Record("ClipEllipse", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Inverted});
  TVodCanvas3D::ClipEllipse(Rect, Inverted);
}

// The whole span is flattened whatever NumPoints is, followed by NumPoints and Inverted (0 or 1).
void RecordingCanvas::ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted) {
  std::vector<int> args = Flat(Points);
  args.push_back(NumPoints);
  args.push_back(Inverted);
  auto n = Record("ClipPolygon", std::move(args));
  TVodCanvas3D::ClipPolygon(Points, NumPoints, Inverted);
}

void RecordingCanvas::DoHorizLine(int X0, int X1, int Y) {
  auto n = Record("DoHorizLine", {X0, X1, Y});
  TVodCanvas3D::DoHorizLine(X0, X1, Y);
}

void RecordingCanvas::DoVertLine(int X, int Y0, int Y1) {
  auto n = Record("DoVertLine", {X, Y0, Y1});
  TVodCanvas3D::DoVertLine(X, Y0, Y1);
}

void RecordingCanvas::EraseBackground(const TRect& Rect) {
  auto n = Record("EraseBackground", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
  TVodCanvas3D::EraseBackground(Rect);
}

// Colours and the direction enum are logged as ints, in parameter order.
void RecordingCanvas::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                   int Balance, int RadialX, int RadialY) {
  auto n = Record("GradientFill", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, StartColor, EndColor, Direction,
                                   Balance, RadialX, RadialY});
  TVodCanvas3D::GradientFill(Rect, StartColor, EndColor, Direction, Balance, RadialX, RadialY);
}

void RecordingCanvas::Line(int X0, int Y0, int X1, int Y1) {
  auto n = Record("Line", {X0, Y0, X1, Y1});
  TVodCanvas3D::Line(X0, Y0, X1, Y1);
}

void RecordingCanvas::Polyline(std::span<const TPoint> Points) {
  auto n = Record("Polyline", Flat(Points));
  TVodCanvas3D::Polyline(Points);
}

void RecordingCanvas::Polygon(std::span<const TPoint> Points) {
  auto n = Record("Polygon", Flat(Points));
  TVodCanvas3D::Polygon(Points);
}

// The gradient object is not logged; only the points are.
void RecordingCanvas::PolygonGradient(std::span<const TPoint> Points, TCustomVodGradient* Gradient) {
  auto n = Record("PolygonGradient", Flat(Points));
  TVodCanvas3D::PolygonGradient(Points, Gradient);
}

void RecordingCanvas::RotateLabel(int X, int Y, const std::string& Text, double RotDegree) {
  auto n = Record("RotateLabel", {X, Y, Real(RotDegree)}, Text);
  TVodCanvas3D::RotateLabel(X, Y, Text, RotDegree);
}

void RecordingCanvas::UnClipRectangle() {
  auto n = Record("UnClipRectangle", {});
  TVodCanvas3D::UnClipRectangle();
}

// --- 3D ---

void RecordingCanvas::BeginEntity(const std::string& Name) { auto n = Record("BeginEntity", {}, Name); }

// Like BeginEntity, EndEntity is only logged and does nothing to the base canvas, so the entity
// markers show up in Ops without drawing anything.
void RecordingCanvas::EndEntity() { auto n = Record("EndEntity", {}); }

void RecordingCanvas::SetPixel3D(int X, int Y, int Z, TColor Color) {
  auto n = Record("SetPixel3D", {X, Y, Z, Color});
  TVodCanvas3D::SetPixel3D(X, Y, Z, Color);
}

void RecordingCanvas::Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth,
                            int HeadHeight, int Z, double ArrowPercent) {
  // Logged as "Arrow3D". Filled comes first as 0 or 1, and ArrowPercent goes through Real.
  auto n = Record("Arrow3D", {Filled, FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, HeadWidth, HeadHeight, Z,
                              Real(ArrowPercent)});
  TVodCanvas3D::Arrow(Filled, FromPoint, ToPoint, HeadWidth, HeadHeight, Z, ArrowPercent);
}

void RecordingCanvas::ClipCube(const TRect& Rect, int MinZ, int MaxZ) {
  auto n = Record("ClipCube", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, MinZ, MaxZ});
  TVodCanvas3D::ClipCube(Rect, MinZ, MaxZ);
}

void RecordingCanvas::Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                           int ConePercent) {
  auto n = Record("Cone", {Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, ConePercent});
  TVodCanvas3D::Cone(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, ConePercent);
}

void RecordingCanvas::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) {
  auto n = Record("Cube", {Left, Right, Top, Bottom, Z0, Z1, DarkSides});
  TVodCanvas3D::Cube(Left, Right, Top, Bottom, Z0, Z1, DarkSides);
}

void RecordingCanvas::Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) {
  auto n = Record("Cylinder", {Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D});
  TVodCanvas3D::Cylinder(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D);
}

void RecordingCanvas::EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) {
  auto n = Record("EllipseWithZ", {X1, Y1, X2, Y2, Z});
  TVodCanvas3D::EllipseWithZ(X1, Y1, X2, Y2, Z);
}

void RecordingCanvas::HorizLine3D(int Left, int Right, int Y, int Z) {
  auto n = Record("HorizLine3D", {Left, Right, Y, Z});
  TVodCanvas3D::HorizLine3D(Left, Right, Y, Z);
}

void RecordingCanvas::VertLine3D(int X, int Top, int Bottom, int Z) {
  auto n = Record("VertLine3D", {X, Top, Bottom, Z});
  TVodCanvas3D::VertLine3D(X, Top, Bottom, Z);
}

void RecordingCanvas::ZLine3D(int X, int Y, int Z0, int Z1) {
  auto n = Record("ZLine3D", {X, Y, Z0, Z1});
  TVodCanvas3D::ZLine3D(X, Y, Z0, Z1);
}

void RecordingCanvas::LineWithZ(int X0, int Y0, int X1, int Y1, int Z) {
  auto n = Record("LineWithZ", {X0, Y0, X1, Y1, Z});
  TVodCanvas3D::LineWithZ(X0, Y0, X1, Y1, Z);
}

void RecordingCanvas::MoveTo3D(int X, int Y, int Z) {
  auto n = Record("MoveTo3D", {X, Y, Z});
  TVodCanvas3D::MoveTo3D(X, Y, Z);
}

void RecordingCanvas::LineTo3D(int X, int Y, int Z) {
  auto n = Record("LineTo3D", {X, Y, Z});
  TVodCanvas3D::LineTo3D(X, Y, Z);
}

void RecordingCanvas::Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                            double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
                            TCustomVodGradient* Gradient) {
  // The angles are scaled by Real. The gradient argument is not logged.
  auto n = Record("Pie3D", {XCenter, YCenter, XRadius, YRadius, Z0, Z1, Real(StartAngle), Real(EndAngle), DarkSides,
                            DrawSides, DonutPercent});
  TVodCanvas3D::Pie3D(XCenter, YCenter, XRadius, YRadius, Z0, Z1, StartAngle, EndAngle, DarkSides, DrawSides,
                      DonutPercent, Gradient);
}

void RecordingCanvas::Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) {
  auto n = Record("Plane3D", {A.X, A.Y, B.X, B.Y, Z0, Z1});
  TVodCanvas3D::Plane3D(A, B, Z0, Z1);
}

void RecordingCanvas::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) {
  auto n = Record("PlaneWithZ", {P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y, P4.X, P4.Y, Z});
  TVodCanvas3D::PlaneWithZ(P1, P2, P3, P4, Z);
}

// The four points give eight values, followed by Z0 and Z1.
void RecordingCanvas::PlaneFour3D(TFourPoints& Points, int Z0, int Z1) {
  std::vector<int> args = Flat(Points);
  args.push_back(Z0);
  args.push_back(Z1);
  auto n = Record("PlaneFour3D", std::move(args));
  TVodCanvas3D::PlaneFour3D(Points, Z0, Z1);
}

// Each 3D point adds three values, X, Y and Z.
void RecordingCanvas::Polygon3D(std::span<const TPoint3D> Points) {
  std::vector<int> args;
  for (const TPoint3D& p : Points) args.insert(args.end(), {p.X, p.Y, p.Z});
  auto n = Record("Polygon3D", std::move(args));
  TVodCanvas3D::Polygon3D(Points);
}

void RecordingCanvas::PolygonWithZ(std::span<const TPoint> Points, int Z) {
  std::vector<int> args = Flat(Points);
  args.push_back(Z);
  auto n = Record("PolygonWithZ", std::move(args));
  TVodCanvas3D::PolygonWithZ(Points, Z);
}

void RecordingCanvas::Polyline(std::span<const TPoint> Points, int Z) {
  std::vector<int> args = Flat(Points);
  args.push_back(Z);
  // Logged as "PolylineWithZ" so that it is not mixed up with the 2D Polyline, which logs under
  // "Polyline".
  auto n = Record("PolylineWithZ", std::move(args));
  TVodCanvas3D::Polyline(Points, Z);
}

void RecordingCanvas::Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                              bool DarkSides) {
  auto n = Record("Pyramid", {Vertical, Left, Top, Right, Bottom, Z0, Z1, DarkSides});
  TVodCanvas3D::Pyramid(Vertical, Left, Top, Right, Bottom, Z0, Z1, DarkSides);
}

void RecordingCanvas::PyramidTrunc(const TRect& R, int StartZ, int EndZ, int TruncX, int TruncZ) {
  auto n = Record("PyramidTrunc", {R.Left, R.Top, R.Right, R.Bottom, StartZ, EndZ, TruncX, TruncZ});
  TVodCanvas3D::PyramidTrunc(R, StartZ, EndZ, TruncX, TruncZ);
}

void RecordingCanvas::RectangleWithZ(const TRect& Rect, int Z) {
  auto n = Record("RectangleWithZ", {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Z});
  TVodCanvas3D::RectangleWithZ(Rect, Z);
}

void RecordingCanvas::RectangleY(int Left, int Top, int Right, int Z0, int Z1) {
  auto n = Record("RectangleY", {Left, Top, Right, Z0, Z1});
  TVodCanvas3D::RectangleY(Left, Top, Right, Z0, Z1);
}

void RecordingCanvas::RectangleZ(int X, int Top, int Bottom, int Z0, int Z1) {
  auto n = Record("RectangleZ", {X, Top, Bottom, Z0, Z1});
  TVodCanvas3D::RectangleZ(X, Top, Bottom, Z0, Z1);
}

// The text is kept in Text, and the rotation goes through Real.
void RecordingCanvas::RotateLabel3D(int X, int Y, int Z, const std::string& Text, double RotDegree) {
  auto n = Record("RotateLabel3D", {X, Y, Z, Real(RotDegree)}, Text);
  TVodCanvas3D::RotateLabel3D(X, Y, Z, Text, RotDegree);
}

// The radius is a double and is scaled by Real, so a radius of 2.5 is logged as 250.
void RecordingCanvas::Sphere(int X, int Y, int Z, double Radius) {
  auto n = Record("Sphere", {X, Y, Z, Real(Radius)});
  TVodCanvas3D::Sphere(X, Y, Z, Radius);
}

void RecordingCanvas::TextOut3D(int X, int Y, int Z, const std::string& Text) {
  auto n = Record("TextOut3D", {X, Y, Z}, Text);
  TVodCanvas3D::TextOut3D(X, Y, Z, Text);
}

void RecordingCanvas::Triangle3D(std::span<const TPoint3D, 3> Points, std::span<const TColor> Colors) {
  std::vector<int> args;
  for (const TPoint3D& p : Points) args.insert(args.end(), {p.X, p.Y, p.Z});
  // Only the three points are logged; the colours are not.
  auto n = Record("Triangle3D", std::move(args));
  TVodCanvas3D::Triangle3D(Points, Colors);
}

void RecordingCanvas::TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) {
  auto n = Record("TriangleWithZ", {P1.X, P1.Y, P2.X, P2.Y, P3.X, P3.Y, Z});
  TVodCanvas3D::TriangleWithZ(P1, P2, P3, Z);
}

}  // namespace lt::test
