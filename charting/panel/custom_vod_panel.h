#pragma once
// The windowed control under every chart. It owns the drawing canvas, the 3D switch and
// options, the border, bevels, shadow and margins, and turns a target canvas and
// rectangle into the chart rectangle that the chart's own drawing (InternalDraw) fills.
// It paints through an off-screen buffer that is shown again unchanged until something
// invalidates it, renders the chart to the printer, a metafile, a bitmap and the
// clipboard, and broadcasts mouse and view events to its listeners.
//
// Repaint rules: a property setter stores a changed value and calls Invalidate (a later
// paint, never an immediate one); an unchanged value does nothing; while AutoRepaint is
// off (during printing, while a new canvas takes over) Invalidate does nothing.

#include <memory>
#include <string>

#include "charting/canvas/chart_pen.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/view3d_options.h"
#include "charting/panel/vod_events.h"
#include "platform/controls/custom_panel.h"

namespace lt {

class TBitmap;
class TMetafile;

// The platform panel that never paints a caption.
class TCustomPanelNoCaption : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;
};

class TCustomVodPanel;
using TVodPrintEvent = std::function<void(TCustomVodPanel* Sender, TCanvas* Canvas, TRect& R)>;

// Library-wide switches of the panels.
inline bool VodClipWhenPrinting = true;
inline bool VodClipWhenMetafiling = true;
// Let the platform erase the window before each paint.
inline bool VodEraseBack = false;
// Paint the panel back and bevels on printed pages too.
inline bool PrintVodPanel = false;

class TCustomVodPanel : public TCustomPanelNoCaption {
public:
  explicit TCustomVodPanel(TComponent* AOwner);
  ~TCustomVodPanel() override;

  // --- Published properties ---
  TChartHiddenPen& Border() { return *FBorder; }
  void SetBorder(const TChartHiddenPen* Value) { FBorder->Assign(Value); }
  int BorderRound() const { return FBorderRound; }
  void SetBorderRound(int Value);
  // Margins by index: 0 left, 1 top, 2 right, 3 bottom.
  int GetMargin(int Index) const;
  void SetMargin(int Index, int Value);
  int MarginLeft() const { return GetMargin(0); }
  int MarginTop() const { return GetMargin(1); }
  int MarginRight() const { return GetMargin(2); }
  int MarginBottom() const { return GetMargin(3); }
  void SetMarginLeft(int Value) { SetMargin(0, Value); }
  void SetMarginTop(int Value) { SetMargin(1, Value); }
  void SetMarginRight(int Value) { SetMargin(2, Value); }
  void SetMarginBottom(int Value) { SetMargin(3, Value); }
  TVodUnits MarginUnits() const { return FMarginUnits; }
  void SetMarginUnits(TVodUnits Value);
  bool PrintProportional = true;
  TVodShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  bool View3D() const { return FView3D; }
  // Broadcasts a TVodView3DEvent when the value changes.
  void SetView3D(bool Value);
  TView3DOptions& View3DOptions() { return *FView3DOptions; }
  void SetView3DOptions(const TView3DOptions* Value) { FView3DOptions->Assign(Value); }
  bool GetMonochrome();
  void SetMonochrome(bool Value);
  // The platform border style: bsSingle exactly when Border is visible.
  TBorderStyle GetBorderStyle() const;
  void SetTheBorderStyle(TBorderStyle Value);
  TVodPrintEvent OnBeforePrint;

  // --- Public state ---
  // Percent of the page: Left, Top, Right, Bottom.
  TRect PrintMargins{15, 15, 15, 15};
  // Percent by which the printed logical size is smaller than the panel's pixel size.
  int PrintResolution = 0;
  bool GetBufferedDisplay();
  void SetBufferedDisplay(bool Value);
  bool AutoRepaint = true;
  bool ApplyZOrder = true;
  bool CustomChartRect = false;
  TRect CustomChartRectValue{0, 0, 0, 0};
  // True only inside PrintPartialCanvas.
  bool Printing = false;
  // Set by a handler to stop the rest of the mouse handling of the current event.
  bool CancelMouse = false;
  TCursor SavedCursor = crDefault;
  // 3D depth of one series, in pixels (set by the axis panel).
  int Width3D = 0;
  int Height3D = 0;
  TVodEventListeners& Listeners() { return FListeners; }
  // The drag of a mouse scroll.
  TZoomPanning& Panning() { return FPanning; }
  // The rectangle drawing starts from (InitWindow's answer) and the plotting rectangle
  // inside it, with its size and centre.
  TRect ChartBounds{};
  TRect ChartRect{};
  int ChartWidth = 0;
  int ChartHeight = 0;
  int ChartXCenter = 0;
  int ChartYCenter = 0;
  // The canvas of the control, handed to the drawing canvas as its reference.
  TCanvas* ReferenceCanvas() { return &ControlCanvas(); }
  // The drawing canvas (always present).
  TCanvas3D& Canvas() const { return *FCanvas; }

  // --- Painting ---
  void Invalidate() override;
  virtual TColor GetBackColor() { return Color(); }
  // The chart's own drawing into the chart bounds; nothing here.
  virtual void InternalDraw(const TRect& UserRectangle);
  // The change handler of owned drawing objects: repaints.
  virtual void CanvasChanged(TObject* Sender);
  // One full drawing onto Canvas inside Rect.
  virtual void Draw(TCanvas* UserCanvas, const TRect& UserRect);
  // Draws onto the control's own canvas, into its client rectangle.
  void Draw();
  // (0, 0, Width, Height) without a parent, else the client rectangle.
  virtual TRect GetRectangle();
  // ChartRect clamped into ChartBounds and at least one pixel in size, with its
  // width, height and centre.
  void ReCalcWidthHeight();
  // Draws the border and the bevels inside Rect.
  virtual void DrawPanelBevels(const TRect& Rect);
  // Installs NewCanvas as the drawing canvas (none: ignored), with the settings of the
  // one it replaces.
  void SetInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas);
  // Draws without the buffer: straight onto Canvas.
  void NonBufferDraw(TCanvas* ACanvas, const TRect& R);
  // NonBufferDraw with the canvas in metafile mode.
  void DrawToMetaCanvas(TCanvas* ACanvas, const TRect& R);
  // Whether drawing may clip: always on screen; on paper and in metafiles as the
  // library switches say.
  bool CanClip();
  bool IsScreenHighColor();
  // The brush of Brush in Color; a hatch in the colour of its own background would not
  // show, so it is drawn black (white on black) then.
  void SetBrushCanvas(TColor AColor, TChartBrush* ABrush, TColor ABackColor);
  // HORZSIZE / VERTSIZE of the canvas's device; 0 when VERTSIZE is 0.
  static double ScreenRatio(TCanvas3D& ACanvas);
  // The mouse position in client coordinates.
  TPoint GetCursorPos() const;

  // --- Property setters of the whole library: store a changed value and invalidate ---
  void SetBooleanProperty(bool& Variable, bool Value);
  void SetIntegerProperty(int& Variable, int Value);
  void SetColorProperty(TColor& Variable, TColor Value);
  void SetDoubleProperty(double& Variable, double Value);
  void SetStringProperty(std::string& Variable, const std::string& Value);

  // --- Listeners ---
  // Sets Event's Sender and hands it to every listener in order, stopping after a
  // listener that set CancelMouse during a mouse event. Nothing while destroying.
  TVodEvent& BroadcastVodEvent(TVodEvent& Event);
  void BroadcastMouseEvent(TVodMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int X, int Y);
  void RemoveListener(IVodEventListener* Listener);

  // --- Printing ---
  // The page rectangle of PrintMargins (made proportional first when PrintProportional).
  TRect ChartPrintRect();
  // Margins that keep the panel's shape on the printer's page.
  TRect CalcProportionalMargins();
  void Print();
  void PrintPortrait();
  void PrintLandscape();
  // One document on the printer with the chart in R.
  void PrintRect(const TRect& R);
  // The chart into R of the printer's current page; the caller starts and ends the document.
  void PrintPartial(const TRect& R);
  // The chart into R of Canvas, scaled from the panel's logical size.
  void PrintPartialCanvas(TCanvas* ACanvas, const TRect& R);

  // --- Metafile, bitmap and clipboard ---
  std::unique_ptr<TMetafile> VodCreateMetafile(bool Enhanced, const TRect& R);
  void CopyToClipboardMetafile(bool Enhanced);
  void CopyToClipboardMetafile(bool Enhanced, const TRect& R);
  void SaveToMetafile(const std::string& FileName);
  void SaveToMetafileEnh(const std::string& FileName);
  void SaveToMetafileRect(bool Enhanced, const std::string& FileName, const TRect& R);
  std::unique_ptr<TBitmap> VodCreateBitmap(TColor BackColor, const TRect& R);
  std::unique_ptr<TBitmap> VodCreateBitmap();
  void SaveToBitmapFile(const std::string& FileName);
  void SaveToBitmapFile(const std::string& FileName, const TRect& R);
  void CopyToClipboardBitmap();
  void CopyToClipboardBitmap(const TRect& R);

  // --- Persistence ---
  // Copies border, margins, printing settings, shadow, 3D settings, colour and bevels
  // of another panel.
  void Assign(const TPersistent* Source) override;
  // The published properties of the table above and of the platform panel.
  void GetProperties(TPropList& List) override;
  // The old property "BorderStyle" of stored charts: "bsSingle" shows the border.
  void DefineProperties(TFiler& Filer) override;
  void Loaded() override;

protected:
  void Paint() override;
  void WMEraseBkgnd() override;
  void CreateParams() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void Resize() override;
  void CMMouseLeave() override;
  void CMSysColorChange() override;
  // Into TGraphic destinations: a bitmap of the chart.
  void AssignTo(TPersistent* Dest) const override;
  // Clips the window to the rounded border (none without one).
  void SetControlRounded();

private:
  void CalcChartRectFromBounds();
  int FrameWidth();

  TVodEventListeners FListeners;
  std::unique_ptr<TCanvas3D> FCanvas;
  std::unique_ptr<TChartHiddenPen> FBorder;
  int FBorderRound = 0;
  int FMargins[4] = {3, 4, 3, 4};
  TVodUnits FMarginUnits = muPercent;
  std::unique_ptr<TVodShadow> FShadow;
  bool FView3D = true;
  std::unique_ptr<TView3DOptions> FView3DOptions;
  TZoomPanning FPanning;
  bool FRounding = false;
};

// Draws a bevel of Width pixels inside R and returns R shrunk by it: highlight on top and
// left of a raised bevel, shadow there for a lowered one; rounded when Round >= 1.
void DrawBevel(TCanvas3D& ACanvas, TBevelCut Bevel, TRect& R, int Width, int Round);

}  // namespace lt
