// How pens, brushes, fonts, gradients, shadows and the 3D options are written to and
// read from form resources: their published properties with the defaults each class
// (or the owner that made it) gives them.

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/view3d_options.h"
#include "charting/canvas/vod_font.h"
#include "charting/filters/vod_picture.h"
#include "platform/classes/properties.h"

namespace lt {

namespace {

// Names are listed in the order of the values they label.
const std::vector<std::string> kPenStyles{"psSolid", "psDash",  "psDot",        "psDashDot",
                                          "psDashDotDot", "psClear", "psInsideFrame"};
const std::vector<std::string> kPenModes{
    "pmBlack",       "pmWhite",       "pmNop",  "pmNot",     "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
    "pmMergeNotPen", "pmMaskNotPen",  "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor",         "pmNotXor"};
const std::vector<std::string> kBrushStyles{"bsSolid",    "bsClear",     "bsHorizontal", "bsVertical",
                                            "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const std::vector<std::string> kDirections{"gdTopBottom",  "gdBottomTop",      "gdLeftRight", "gdRightLeft",
                                           "gdFromCenter", "gdFromTopLeft",    "gdFromBottomLeft", "gdRadial",
                                           "gdDiagonalUp", "gdDiagonalDown"};

}  // namespace

// Each property pairs a getter, a change-reporting setter and a default. Color, Style, Width and
// EndStyle compare against the defaults the pen recorded. So a TDottedGrayPen writes Color only
// when it is no longer grey.
void TChartPen::GetProperties(TPropList& List) {
  List.Color("Color", [this] { return Color(); }, [this](TColor v) { SetColor(v); }, FDefaultColor);
  List.Enumeration<TPenEndStyle>("EndStyle", {"esRound", "esSquare", "esFlat"}, [this] { return FEndStyle; },
                                 [this](TPenEndStyle v) { SetEndStyle(v); }, FDefaultEnd);
  List.Enumeration<TPenMode>("Mode", kPenModes, [this] { return Mode(); }, [this](TPenMode v) { SetMode(v); },
                             pmCopy);
  List.Boolean("SmallDots", [this] { return FSmallDots; }, [this](bool v) { SetSmallDots(v); }, false);
  List.Integer("SmallSpace", [this] { return FSmallSpace; }, [this](int v) { SetSmallSpace(v); }, 0);
  List.Enumeration<TPenStyle>("Style", kPenStyles, [this] { return Style(); }, [this](TPenStyle v) { SetStyle(v); },
                              FDefaultStyle);
  List.Boolean("Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, FDefaultVisible);
  // Attached to Visible, it decides through the virtual IsVisibleStored; TWhitePen always answers
  // true.
  List.StoredWhen([this] { return IsVisibleStored(); });
  List.Integer("Width", [this] { return Width(); }, [this](int v) { SetWidth(v); }, FDefaultWidth);
}

void TChartBrush::GetProperties(TPropList& List) {
  // These defaults match a newly constructed brush: BackColor clNone and colour clDefault.
  List.Color("BackColor", [this] { return FBackColor; }, [this](TColor v) { SetBackColor(v); }, clNone);
  List.Color("Color", [this] { return Color(); }, [this](TColor v) { SetColor(v); }, clDefault);
  // When writing, the callback gets false and uses ImageIfAny, so an unused picture is never
  // created. When reading, it gets true and GetImage creates the picture.
  List.Object("Image", [this](bool Create) -> TPersistent* { return Create ? GetImage() : ImageIfAny(); });
  List.Enumeration<TBrushStyle>("Style", kBrushStyles, [this] { return Style(); },
                                [this](TBrushStyle v) { SetStyle(v); }, bsSolid);
}

// Beyond their defaults, Height and Name are filtered by IsHeightStored and IsNameStored.
// Gradient, OutLine, Picture and Shadow follow the same create-only-when-reading pattern as the
// brush image.
void TVodFont::GetProperties(TPropList& List) {
  List.Integer("Charset", [this] { return Charset(); }, [this](int v) { SetCharset(v); }, DEFAULT_CHARSET);
  List.Color("Color", [this] { return Color(); }, [this](TColor v) { SetColor(v); }, FDefaultColor);
  List.Object("Gradient", [this](bool Create) -> TPersistent* { return Create ? GetGradient() : GradientIfAny(); });
  List.Integer("Height", [this] { return Height(); }, [this](int v) { SetHeight(v); }, 0);
  List.StoredWhen([this] { return IsHeightStored(); });
  List.Integer("InterCharSize", [this] { return FInterCharSize; }, [this](int v) { SetInterCharSize(v); }, 0);
  List.String("Name", [this] { return Name(); }, [this](const std::string& v) { SetName(v); }, "");
  List.StoredWhen([this] { return IsNameStored(); });
  List.Object("OutLine", [this](bool Create) -> TPersistent* {
    // The static_cast gives both branches of the conditional the same pointer type.
    return Create ? static_cast<TPersistent*>(GetOutLine()) : OutLineIfAny();
  });
  List.Object("Picture", [this](bool Create) -> TPersistent* {
    return Create ? static_cast<TPersistent*>(GetPicture()) : PictureIfAny();
  });
  List.Object("Shadow", [this](bool Create) -> TPersistent* {
    return Create ? static_cast<TPersistent*>(GetShadow()) : ShadowIfAny();
  });
  // Style is stored as an unsigned set over these four names, with the font's recorded default
  // style.
  List.Set("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, [this] { return Style(); },
           [this](unsigned v) { SetStyle(v); }, FDefaultStyle);
}

// Direction and StartColor use per-object defaults, so gradients made with different starting
// looks stream only what differs from their own start.
void TCustomVodGradient::GetProperties(TPropList& List) {
  List.Integer("Angle", [this] { return FAngle; }, [this](int v) { SetAngle(v); }, 0);
  List.Integer("Balance", [this] { return FBalance; }, [this](int v) { SetBalance(v); }, 50);
  List.Enumeration<TGradientDirection>("Direction", kDirections, [this] { return FDirection; },
                                       [this](TGradientDirection v) { SetDirection(v); }, FDefaultDirection);
  List.Color("MidColor", [this] { return MidColor(); }, [this](TColor v) { SetMidColor(v); }, clNone);
  List.Integer("RadialX", [this] { return FRadialX; }, [this](int v) { SetRadialX(v); }, 0);
  List.Integer("RadialY", [this] { return FRadialY; }, [this](int v) { SetRadialY(v); }, 0);
  List.Color("StartColor", [this] { return FStartColor; }, [this](TColor v) { SetStartColor(v); }, FDefaultStart);
  List.Object("SubGradient", [this](bool Create) -> TPersistent* { return Create ? GetSub() : SubGradientIfAny(); });
}

void TVodGradient::GetProperties(TPropList& List) {
  TCustomVodGradient::GetProperties(List);
  // Added after the shared base properties, with an EndColor default recorded per object.
  List.Color("EndColor", [this] { return EndColor(); }, [this](TColor v) { SetEndColor(v); }, FDefaultEnd);
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, false);
}

void TSubGradient::GetProperties(TPropList& List) {
  TCustomVodGradient::GetProperties(List);
  List.Color("EndColor", [this] { return EndColor(); }, [this](TColor v) { SetEndColor(v); }, FDefaultEnd);
  // Only the sub-gradient adds Transparency, with 50 as its default.
  List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 50);
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, false);
}

void TVodFontGradient::GetProperties(TPropList& List) {
  TVodGradient::GetProperties(List);
  // A font gradient streams everything a TVodGradient does, plus Outline.
  List.Boolean("Outline", [this] { return FOutline; }, [this](bool v) { SetOutline(v); }, false);
}

void TVodShadow::GetProperties(TPropList& List) {
  List.Boolean("Clip", [this] { return FClip; }, [this](bool v) { SetClip(v); }, false);
  List.Color("Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, FDefaultColor);
  // HorizSize and VertSize share the single default FDefaultSize.
  List.Integer("HorizSize", [this] { return FHorizSize; }, [this](int v) { SetHorizSize(v); }, FDefaultSize);
  List.Boolean("Smooth", [this] { return FSmooth; }, [this](bool v) { SetSmooth(v); }, true);
  List.Integer("SmoothBlur", [this] { return FSmoothBlur; }, [this](int v) { SetSmoothBlur(v); }, 0);
  List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 0);
  List.Integer("VertSize", [this] { return FVertSize; }, [this](int v) { SetVertSize(v); }, FDefaultSize);
  List.Boolean("Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, FDefaultVisible);
}

void TView3DOptions::GetProperties(TPropList& List) {
  // Elevation, Rotation and Zoom are read through their getters but set through integer setters,
  // so the stream always holds whole numbers.
  List.Integer("Elevation", [this] { return GetElevation(); }, [this](int v) { SetElevationInteger(v); }, 345);
  List.Integer("FontZoom", [this] { return FontZoom(); }, [this](int v) { SetFontZoom(v); }, 100);
  List.Integer("HorizOffset", [this] { return HorizOffset(); }, [this](int v) { SetHorizOffset(v); }, 0);
  List.Boolean("Orthogonal", [this] { return Orthogonal(); }, [this](bool v) { SetOrthogonal(v); }, true);
  List.Integer("OrthoAngle", [this] { return OrthoAngle(); }, [this](int v) { SetOrthoAngle(v); }, 45);
  List.Integer("Perspective", [this] { return Perspective(); }, [this](int v) { SetPerspective(v); }, 15);
  List.Integer("Rotation", [this] { return GetRotation(); }, [this](int v) { SetRotationInteger(v); }, 345);
  List.Integer("Tilt", [this] { return Tilt(); }, [this](int v) { SetTilt(v); }, 0);
  List.Integer("VertOffset", [this] { return VertOffset(); }, [this](int v) { SetVertOffset(v); }, 0);
  List.Integer("Zoom", [this] { return GetZoom(); }, [this](int v) { SetZoomInteger(v); }, 100);
  List.Boolean("ZoomText", [this] { return ZoomText(); }, [this](bool v) { SetZoomText(v); }, true);
}

}  // namespace lt
