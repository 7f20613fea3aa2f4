// How marks, their items, symbol, callout and margins and the series pointer are written
// to and read from form resources: their published properties, and the marks' "Items"
// block of per-point boxes and texts.

#include <cstdint>

#include "charting/engine/series_marks.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"

namespace lt {

namespace {

// A property written never, read as any other (an alias or a value kept elsewhere).
void ReadOnlyInteger(TPropList& List, std::string Name, std::function<int()> Get, std::function<void(int)> Set) {
  // IsStored gives false, so the writer skips the property, while a resource that holds the name
  // still sets it through Set.
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkInteger;
  info.GetOrd = [Get] { return static_cast<std::int64_t>(Get()); };
  info.SetOrd = [Set](std::int64_t Value) { Set(static_cast<int>(Value)); };
  info.IsStored = [] { return false; };
  List.Add(std::move(info));
}

// The box colour of marks and items, stored against the info-tip background.
void InfoColor(TPropList& List, TVodCustomShape& Shape) {
  // The getter and setter keep a reference to Shape, so the list must not outlive it.
  List.Color("Color", [&Shape] { return Shape.Color(); }, [&Shape](TColor v) { Shape.SetColor(v); }, clInfoBk);
}

std::int32_t ReadInt32(std::span<const std::uint8_t> Data) {
  // Reads four little-endian bytes: 02 01 00 00 gives 258, and FF FF FF FF gives -1. Fewer than
  // four bytes raise EReadError.
  if (Data.size() < 4) throw EReadError("Stream read error");
  // The top byte is widened to unsigned before the 24-bit shift, since a byte promoted to int and
  // shifted there could exceed int's range.
  const std::uint32_t value = Data[0] | (Data[1] << 8) | (Data[2] << 16) | (static_cast<std::uint32_t>(Data[3]) << 24);
  return static_cast<std::int32_t>(value);
}

}  // namespace

// ---- items ----

void TMarksItemText::DefineProperties(TFiler& Filer) {
  // The lines are written only when there are any; reading replaces them through SetLines.
  Filer.DefineProperty(
      "Strings", [this](TReader& Reader) { SetLines(ReadStrings(Reader)); },
      [this](TWriter& Writer) { WriteStrings(Writer, FLines); }, !FLines.empty());
}

void TMarksItem::GetProperties(TPropList& List) {
  // The groups are added so that Color and Text fall in name order between the published
  // properties.
  PublishProperties(List, {"Bevel", "BevelWidth"});
  InfoColor(List, *this);
  PublishProperties(List, {"Font", "Gradient", "Picture", "Shadow", "ShapeStyle"});
  TPropInfo text;
  text.Name = "Text";
  text.Kind = TTypeKind::tkClass;
  text.GetObject = [this](bool) -> TPersistent* { return &FText; };
  // Text is written only once the item has text of its own. The text object is a member, so
  // GetObject ignores the create flag.
  text.IsStored = [this] { return FHasText; };
  List.Add(std::move(text));
  PublishProperties(List, {"Transparency", "Transparent"});
}

void TSeriesMarksSymbol::GetProperties(TPropList& List) {
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush", "Frame", "Gradient", "Pen", "Picture", "Shadow",
                           "ShapeStyle", "Transparency"});
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, false);
}

// ---- the marks ----

void TSeriesMarks::GetProperties(TPropList& List) {
  // The names follow the declaration order of TSeriesMarksStyle, so each sits at its value's
  // index; a new style needs its name at the same place.
  static const std::vector<std::string> styles{
      "smsValue",        "smsPercent",       "smsLabel",        "smsLabelPercent",      "smsLabelValue",
      "smsLegend",       "smsPercentTotal",  "smsLabelPercentTotal", "smsXValue",       "smsXY",
      "smsSeriesTitle",  "smsPointIndex",    "smsPercentRelative"};
  static const std::vector<std::string> alignments{"taLeftJustify", "taRightJustify", "taCenter"};
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush"});
  InfoColor(List, *this);
  PublishProperties(List, {"Font", "Frame", "Gradient", "Picture", "Shadow", "ShapeStyle", "Transparency",
                           "Transparent"});
  List.Integer("Angle", [this] { return FAngle; }, [this](int v) { SetAngle(v); }, 0);
  // Unless asked to create, the arrow is given only when a callout exists, so marks without one
  // write no Arrow.
  List.Object("Arrow", [this](bool Create) -> TPersistent* { return Create || FCallout ? &Arrow() : nullptr; });
  // ArrowLength and BackColor are never written, but they still set their values when read.
  ReadOnlyInteger(List, "ArrowLength", [this] { return ArrowLength(); }, [this](int v) { SetArrowLength(v); });
  TPropInfo backColor;
  backColor.Name = "BackColor";
  backColor.Kind = TTypeKind::tkColor;
  backColor.GetOrd = [this] { return static_cast<std::int64_t>(BackColor()); };
  backColor.SetOrd = [this](std::int64_t v) { SetBackColor(static_cast<TColor>(v)); };
  backColor.IsStored = [] { return false; };
  List.Add(std::move(backColor));
  // A callout or symbol is created only when asked for; otherwise the existing one, or none, is
  // given.
  List.Object("Callout", [this](bool Create) -> TPersistent* { return Create ? &Callout() : CalloutIfAny(); });
  List.Boolean("Clip", [this] { return FClip; }, [this](bool v) { SetClip(v); }, false);
  List.Integer("DrawEvery", [this] { return FDrawEvery; }, [this](int v) { SetDrawEvery(v); }, 1);
  // Margins always exist, so the object is given whatever the create flag says.
  List.Object("Margins", [this](bool) -> TPersistent* { return FMargins.get(); });
  List.Boolean("MultiLine", [this] { return FMultiLine; }, [this](bool v) { SetMultiLine(v); }, false);
  List.Enumeration<TSeriesMarksStyle>("Style", styles, [this] { return FStyle; },
                                      [this](TSeriesMarksStyle v) { SetStyle(v); }, smsLabel);
  List.Object("Symbol", [this](bool Create) -> TPersistent* { return Create ? &Symbol() : SymbolIfAny(); });
  List.Enumeration<TAlignment>("TextAlign", alignments, [this] { return FTextAlign; },
                               [this](TAlignment v) { SetTextAlign(v); }, taCenter);
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, false);
}

void TSeriesMarks::DefineProperties(TFiler& Filer) {
  TVodCustomShape::DefineProperties(Filer);
  // The shape's own properties come first. The Items block follows and is written only when
  // FItems.HasItems() holds.
  Filer.DefineProperty(
      "Items", [this](TReader& Reader) { ReadItems(Reader.ReadBinary()); },
      [this](TWriter& Writer) { Writer.WriteBinary(WriteItems()); }, FItems.HasItems());
}

// The block holds a four-byte little-endian count, then one list per index with that item's
// properties. A missing entry writes an empty list, so later indexes still line up: three entries
// with the middle one missing give count 3, a list with properties, an empty list, then a list
// with properties.
std::vector<std::uint8_t> TSeriesMarks::WriteItems() {
  const auto count = static_cast<std::uint32_t>(FItems.Count());
  std::vector<std::uint8_t> data{static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                 static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
  TWriter writer;
  for (int i = 0; i < FItems.Count(); ++i) {
    writer.WriteListBegin();
    if (TMarksItem* item = FItems.Get(i)) writer.WriteItemProperties(*item);
    writer.WriteListEnd();
  }
  data.insert(data.end(), writer.Data().begin(), writer.Data().end());
  return data;
}

void TSeriesMarks::ReadItems(std::span<const std::uint8_t> Data) {
  const std::int32_t count = ReadInt32(Data);
  // A negative count is refused before any item is touched.
  if (count < 0) throw EReadError("Invalid property value");
  // The item lists start right after the four count bytes.
  TReader reader(Data.subspan(4));
  for (int i = 0; i < count; ++i) {
    reader.ReadListBegin();
    // Only a non-empty list reaches Item, which creates the item at that index when it is missing.
    if (!reader.EndOfList()) reader.ReadProperties(FItems.Item(i));
    reader.ReadListEnd();
  }
  FItems.Grow(count);
  // An empty block leaves ILoadingCustom as it was.
  if (count > 0) FItems.ILoadingCustom = true;
}

// ---- margins, pointer and callouts ----

void TMargins::GetProperties(TPropList& List) {
  static const std::vector<std::string> units{"maPercentFont", "maPercentSize", "maPixels"};
  // The defaults are 5 for Top and Bottom, and the constructor's DefaultHorizontal for Left and
  // Right.
  List.Integer("Bottom", [this] { return FBottom; }, [this](int v) { SetBottom(v); }, 5);
  List.Integer("Left", [this] { return FLeft; }, [this](int v) { SetLeft(v); }, FDefaultHorizontal);
  List.Integer("Right", [this] { return FRight; }, [this](int v) { SetRight(v); }, FDefaultHorizontal);
  List.Integer("Top", [this] { return FTop; }, [this](int v) { SetTop(v); }, 5);
  List.Enumeration<TMarginUnits>("Units", units, [this] { return FUnits; }, [this](TMarginUnits v) { SetUnits(v); },
                                 maPercentFont);
}

void TSeriesPointer::GetProperties(TPropList& List) {
  static const std::vector<std::string> styles{
      "psRectangle", "psCircle",   "psTriangle",     "psDownTriangle",  "psCross",   "psDiagCross", "psStar",
      "psDiamond",   "psSmallDot", "psNothing",      "psLeftTriangle",  "psRightTriangle", "psHexagon"};
  List.Object("Brush", [this](bool) -> TPersistent* { return &Brush(); });
  List.Boolean("Dark3D", [this] { return FDark3D; }, [this](bool v) { SetDark3D(v); }, true);
  // Draw3D and Visible compare against FDefaultDraw3D and FDefaultVisible, which TCallout's
  // constructor changes, so callouts have defaults of their own.
  List.Boolean("Draw3D", [this] { return FDraw3D; }, [this](bool v) { SetDraw3D(v); }, FDefaultDraw3D);
  List.Object("Gradient", [this](bool) -> TPersistent* { return FGradient.get(); });
  List.Integer("HorizSize", [this] { return FHorizSize; }, [this](int v) { SetHorizSize(v); }, 4);
  List.Boolean("InflateMargins", [this] { return FInflateMargins; }, [this](bool v) { SetInflateMargins(v); }, true);
  List.Object("Pen", [this](bool) -> TPersistent* { return &Pen(); });
  List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
  List.Enumeration<TSeriesPointerStyle>("Style", styles, [this] { return FStyle; },
                                        [this](TSeriesPointerStyle v) { SetStyle(v); }, psRectangle);
  List.Integer("Transparency", [this] { return FTransparency; }, [this](int v) { SetTransparency(v); }, 0);
  List.Integer("VertSize", [this] { return FVertSize; }, [this](int v) { SetVertSize(v); }, 4);
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, FDefaultVisible);
  // A pointer's visibility has no default: series show or hide it as they are made.
  List.StoredWhen([] { return true; });
}

void TCallout::GetProperties(TPropList& List) {
  static const std::vector<std::string> heads{"ahNone", "ahLine", "ahSolid"};
  // Starts from every pointer property, then adds the callout's own.
  TSeriesPointer::GetProperties(List);
  List.Boolean("Visible", [this] { return Visible(); }, [this](bool v) { SetVisible(v); }, FDefaultVisible);
  List.Object("Arrow", [this](bool) -> TPersistent* { return FArrow.get(); });
  List.Enumeration<TArrowHeadStyle>("ArrowHead", heads, [this] { return FArrowHead; },
                                    [this](TArrowHeadStyle v) { SetArrowHead(v); }, ahNone);
  List.Integer("ArrowHeadSize", [this] { return FArrowHeadSize; }, [this](int v) { SetArrowHeadSize(v); }, 8);
  List.Integer("Distance", [this] { return FDistance; }, [this](int v) { SetDistance(v); }, 0);
}

void TMarksCallout::GetProperties(TPropList& List) {
  TCallout::GetProperties(List);
  TPropInfo length;
  length.Name = "Length";
  length.Kind = TTypeKind::tkInteger;
  length.GetOrd = [this] { return static_cast<std::int64_t>(FLength); };
  length.SetOrd = [this](std::int64_t v) { SetLength(static_cast<int>(v)); };
  // Length is stored as IsLengthStored decides, not by comparison with a default value.
  length.IsStored = [this] { return IsLengthStored(); };
  List.Add(std::move(length));
}

}  // namespace lt
