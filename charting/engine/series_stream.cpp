// How a series is written to and read from form resources: its published properties,
// "Identifier" and "Style", its data sources by name, its custom axes by index and its
// points in the binary "Data" block; and the value lists' published properties.

#include <algorithm>
#include <bit>
#include <cstring>

#include "charting/engine/axis.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/engine/vod_function.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/collection.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"

namespace lt {

namespace {

// The bytes of the "Data" block, little-endian.
class TDataWriter {
public:
  // Appends to the caller's vector through a reference, so the vector must outlive the writer.
  explicit TDataWriter(std::vector<std::uint8_t>& Out) : FOut(Out) {}
  void Byte(std::uint8_t Value) { FOut.push_back(Value); }
  // Lowest byte first: 258 is written as 02 01 00 00.
  void Int32(std::int32_t Value) {
    const auto bits = static_cast<std::uint32_t>(Value);
    for (int i = 0; i < 4; ++i) FOut.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  // Writes the double's bit pattern low byte first, the order Double() reassembles.
  void Double(double Value) {
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    for (int i = 0; i < 8; ++i) FOut.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void Point(const TPoint& P) {
    Int32(P.X);
    Int32(P.Y);
  }

private:
  std::vector<std::uint8_t>& FOut;
};

// Reads the "Data" block; a block cut short raises EReadError.
class TDataReader {
public:
  // Reads over the caller's bytes without copying them; FPos is the cursor.
  explicit TDataReader(std::span<const std::uint8_t> In) : FIn(In) {}
  std::size_t Remaining() const { return FIn.size() - FPos; }
  std::uint8_t Byte() { return Take(1)[0]; }
  std::int32_t Int32() {
    const auto b = Take(4);
    // The top byte is widened to unsigned before the shift by 24 so the shift cannot overflow a
    // signed int.
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  }
  double Double() {
    const auto b = Take(8);
    std::uint64_t bits = 0;
    // Walks from byte 7 down, so the first stored byte ends up lowest.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
  }
  TPoint Point() {
    const int x = Int32();
    return {x, Int32()};
  }
  std::string Text(std::size_t Length) {
    const auto b = Take(Length);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  }

private:
  std::span<const std::uint8_t> Take(std::size_t Count) {
    // Checks the length before slicing, so a short block throws without moving the cursor.
    if (Remaining() < Count) throw EReadError("Stream read error");
    const auto part = FIn.subspan(FPos, Count);
    FPos += Count;
    return part;
  }
  std::span<const std::uint8_t> FIn;
  std::size_t FPos = 0;
};

// X values and colours are checked for at most the first 10001 points, labels for the first 101. A
// mark position takes 34 bytes: three points (24), two flag bytes and two Int32 sizes (8).
constexpr int kGuessLimit = 10000;
constexpr int kLabelGuessLimit = 100;
constexpr std::size_t kMarkPositionSize = 34;

// Gives -1 without a chart, without a custom axis collection, or when the axis is not in it; the
// streaming code then leaves the axis unstored.
int AxisIndex(IAxisPanel* Chart, const TChartAxis* Axis) {
  TCollection* axes = Chart ? Chart->CustomAxes() : nullptr;
  if (!axes) return -1;
  for (int i = 0; i < axes->Count(); ++i)
    if (axes->Items(i) == Axis) return i;
  return -1;
}

TChartAxis* CustomAxisAt(IAxisPanel* Chart, int Index) {
  TCollection* axes = Chart ? Chart->CustomAxes() : nullptr;
  if (!axes) return nullptr;
  // An index outside the collection throws EReadError. With no chart or collection the result is
  // null and the reader assigns nothing; an item that is not a TChartAxis also yields null.
  if (Index < 0 || Index >= axes->Count()) throw EReadError("Invalid property value");
  return dynamic_cast<TChartAxis*>(axes->Items(Index));
}

}  // namespace

// ---- what a series holds ----

bool HasNoMandatoryValues(TChartSeries* Series) {
  // True when stored X values differ from the sequence 0, 1, 2…; First and Last are checked first,
  // then at most kGuessLimit + 1 values. X values 0, 1, 2 for three points give false, because the
  // reader rebuilds them from the index.
  const int count = Series->Count();
  if (!Series->XValuesStored || count == 0) return false;
  const TChartValueList& x = *Series->NotMandatoryValueList();
  if (x.First() != 0 || x.Last() != count - 1) return true;
  const int last = std::min(kGuessLimit, count - 1);
  for (int i = 0; i <= last; ++i)
    if (x[i] != i) return true;
  return false;
}

bool HasColors(TChartSeries* Series) {
  const std::vector<TColor>* colors = Series->ColorList();
  if (!colors) return false;
  const TColor seriesColor = Series->GetSeriesColor();
  // The scan stops at the shortest of the limit, the points and the colour list. clAutoColor and
  // the series colour do not count, since a point without stored colours is read back as
  // clAutoColor.
  const int last = std::min({kGuessLimit, Series->Count() - 1, static_cast<int>(colors->size()) - 1});
  for (int i = 0; i <= last; ++i) {
    const TColor color = (*colors)[static_cast<std::size_t>(i)];
    if (color != clAutoColor && color != seriesColor) return true;
  }
  return false;
}

bool HasLabels(TChartSeries* Series) {
  const TLabelsList& labels = Series->Labels();
  if (labels.Count() == 0) return false;
  const int last = std::min(kLabelGuessLimit, Series->Count() - 1);
  for (int i = 0; i <= last; ++i)
    if (!labels.GetLabel(i).empty()) return true;
  return false;
}

// Builds the flag byte that opens the "Data" block and decides which per-point fields WriteData
// writes.
std::uint8_t SeriesGuessContents(TChartSeries* Series) {
  std::uint8_t flags = 0;
  if (HasNoMandatoryValues(Series)) flags |= scXValues;
  if (HasColors(Series)) flags |= scColors;
  if (HasLabels(Series)) flags |= scLabels;
  if (Series->Marks().Positions().ExistCustom()) flags |= scMarkPositions;
  return flags;
}

// ---- TCustomChartSeries ----

void TCustomChartSeries::DefineProperties(TFiler& Filer) {
  TCustomChartElement::DefineProperties(Filer);
  // The Identifier is stored only when it is not empty.
  Filer.DefineProperty(
      "Identifier", [this](TReader& Reader) { FIdentifier = Reader.ReadString(); },
      [this](TWriter& Writer) { Writer.WriteString(FIdentifier); }, !FIdentifier.empty());
  Filer.DefineProperty(
      "Style", [this](TReader& Reader) { FStyle = static_cast<unsigned>(Reader.ReadInteger()) & 0x3Fu; },
      [this](TWriter& Writer) { Writer.WriteInteger(FStyle); }, FStyle != 0);
}

// ---- TChartSeries ----

void TChartSeries::GetProperties(TPropList& List) {
  static const std::vector<std::string> horizAxes{"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"};
  static const std::vector<std::string> vertAxes{"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"};
  List.Boolean("Active", [this] { return FActive; }, [this](bool v) { SetActive(v); }, true);
  List.Object("Brush", [this](bool) -> TPersistent* { return &Brush(); });
  List.Boolean("ColorEachPoint", [this] { return FColorEachPoint; }, [this](bool v) { SetColorEachPoint(v); }, false);
  List.String("ColorSource", [this] { return FColorSource; }, [this](const std::string& v) { SetColorSource(v); }, "");
  List.Integer("Cursor", [this] { return FCursor; }, [this](int v) { SetCursor(v); }, crDefault);
  // The Cursor entry is looked up again, given the cursor identifiers and added back to the list.
  TPropInfo cursor = *List.Find("Cursor");
  cursor.Idents = CursorIdents();
  List.Add(std::move(cursor));
  // Written only when there is exactly one source. A read name is only queued in FDataSourceNames;
  // Loaded resolves it through the owner's FindComponent.
  List.ComponentRef(
      "DataSource",
      [this] { return FDataSources->Count() == 1 ? FDataSources->Get(0)->Name() : std::string(); },
      [this](const std::string& v) {
        if (!v.empty()) FDataSourceNames.push_back(v);
      });
  List.Integer("Depth", [this] { return FDepth; }, [this](int v) { SetDepth(v); }, -1);
  List.Enumeration<THorizAxis>("HorizAxis", horizAxes, [this] { return FHorizAxis; },
                               [this](THorizAxis v) { SetHorizAxis(v); }, aBottomAxis);
  List.Object("Marks", [this](bool) -> TPersistent* { return &FMarks; });
  List.String("PercentFormat", [this] { return FPercentFormat; },
              [this](const std::string& v) { SetPercentFormat(v); }, VodMsg_DefPercentFormat);
  List.Color("SeriesColor", [this] { return FColor; }, [this](TColor v) { SetSeriesColor(v); }, clAutoColor);
  List.Boolean("ShowInEditor", [this] { return FShowInEditor; }, [this](bool v) { SetShowInEditor(v); }, true);
  List.Boolean("ShowInLegend", [this] { return FShowInLegend; }, [this](bool v) { SetShowInLegend(v); }, true);
  List.String("Title", [this] { return FTitle; }, [this](const std::string& v) { SetTitle(v); }, "");
  List.String("ValueFormat", [this] { return FValueFormat; }, [this](const std::string& v) { SetValueFormat(v); },
              VodMsg_DefValueFormat);
  List.Enumeration<TVertAxis>("VertAxis", vertAxes, [this] { return FVertAxis; },
                              [this](TVertAxis v) { SetVertAxis(v); }, aLeftAxis);
  List.String("XLabelsSource", [this] { return FXLabelsSource; },
              [this](const std::string& v) { SetXLabelsSource(v); }, "");
  List.Object("XValues", [this](bool) -> TPersistent* { return FX; });
  List.Object("YValues", [this](bool) -> TPersistent* { return FY; });
}

void TChartSeries::DefineProperties(TFiler& Filer) {
  TCustomChartSeries::DefineProperties(Filer);
  // Stored only with more than one source, so it does not overlap DataSource; read names join the
  // same queue.
  Filer.DefineProperty(
      "DataSources",
      [this](TReader& Reader) {
        std::vector<std::string> names = ReadStrings(Reader);
        FDataSourceNames.insert(FDataSourceNames.end(), names.begin(), names.end());
      },
      [this](TWriter& Writer) {
        std::vector<std::string> names;
        for (TComponent* source : FDataSources->Items()) names.push_back(source->Name());
        WriteStrings(Writer, names);
      },
      FDataSources->Count() > 1);
  // Custom axes are stored as indexes into the chart's CustomAxes and written only when AxisIndex
  // finds them there.
  Filer.DefineProperty(
      "CustomHorizAxis",
      [this](TReader& Reader) {
        if (TChartAxis* axis = CustomAxisAt(FParentChart, Reader.ReadInteger())) SetCustomHorizAxis(axis);
      },
      [this](TWriter& Writer) { Writer.WriteInteger(AxisIndex(FParentChart, FCustomHorizAxis)); },
      FCustomHorizAxis && AxisIndex(FParentChart, FCustomHorizAxis) >= 0);
  Filer.DefineProperty(
      "CustomVertAxis",
      [this](TReader& Reader) {
        if (TChartAxis* axis = CustomAxisAt(FParentChart, Reader.ReadInteger())) SetCustomVertAxis(axis);
      },
      [this](TWriter& Writer) { Writer.WriteInteger(AxisIndex(FParentChart, FCustomVertAxis)); },
      FCustomVertAxis && AxisIndex(FParentChart, FCustomVertAxis) >= 0);
  // Stored when AlwaysStoreData is set, or when the points are manual data and NeverStoreData is
  // off; ReadData sets HasManualData and FillSampleValues clears it.
  Filer.DefineProperty(
      "Data", [this](TReader& Reader) { ReadData(Reader.ReadBinary()); },
      [this](TWriter& Writer) {
        std::vector<std::uint8_t> data;
        WriteData(data);
        Writer.WriteBinary(data);
      },
      AlwaysStoreData || (HasManualData && !NeverStoreData));
}

// Block layout: flag byte, Int32 count, then per point the optional X, the mandatory value, the
// optional colour, the optional label (length byte then bytes), one double per extra value list,
// and the optional 34-byte mark position.
void TChartSeries::WriteData(std::vector<std::uint8_t>& Stream) {
  const std::uint8_t flags = SeriesGuessContents(this);
  TDataWriter out(Stream);
  out.Byte(flags);
  out.Int32(Count());
  for (int i = 0; i < Count(); ++i) {
    if (flags & scXValues) out.Double(FNotMandatory->Value(i));
    out.Double(FMandatory->Value(i));
    if (flags & scColors) {
      // A point past the end of the colour list, or a series without one, writes clAutoColor.
      const bool own = FColors && i < static_cast<int>(FColors->size());
      out.Int32(static_cast<std::int32_t>(own ? (*FColors)[static_cast<std::size_t>(i)] : clAutoColor));
    }
    if (flags & scLabels) {
      const std::string label = FLabels.GetLabel(i);
      // The length byte holds the size modulo 256 and only that many characters follow: a
      // 300-character label is stored as its first 44.
      const std::size_t length = label.size() % 256;
      out.Byte(static_cast<std::uint8_t>(length));
      Stream.insert(Stream.end(), label.begin(), label.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // Value lists after the first two add one double each per point, in list order.
    for (int t = 2; t < FValuesList.Count(); ++t) out.Double(FValuesList[t]->Value(i));
    if (flags & scMarkPositions) {
      const TSeriesMarkPosition& p = FMarks.Positions().Ensure(i);
      // The field order here must match ReadData and kMarkPositionSize.
      out.Point(p.ArrowStart);
      out.Byte(p.FixedStart ? 1 : 0);
      out.Point(p.ArrowEnd);
      out.Byte(p.Custom ? 1 : 0);
      out.Int32(p.Height);
      out.Point(p.LeftTop);
      out.Int32(p.Width);
    }
  }
}

void TChartSeries::ReadData(std::span<const std::uint8_t> Stream) {
  // Cleared first, so the block replaces the existing points instead of adding to them.
  Clear();
  TDataReader in(Stream);
  const std::uint8_t flags = in.Byte();
  const std::int32_t count = in.Int32();
  // Every record holds at least its Y value: a count the block cannot hold is refused
  // before any point is made.
  std::size_t record = 8;
  if (flags & scXValues) record += 8;
  if (flags & scColors) record += 4;
  if (flags & scLabels) record += 1;
  if (flags & scMarkPositions) record += kMarkPositionSize;
  // Every extra list adds 8 bytes. Flags for X values and colours with one extra list give 8 + 8 +
  // 4 + 8 = 28 bytes, so 10 points need at least 280 bytes left.
  record += 8 * static_cast<std::size_t>(std::max(0, FValuesList.Count() - 2));
  // Dividing Remaining by the record size avoids multiplying count, so a huge count cannot
  // overflow the check.
  if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / record) throw EReadError("Stream read error");
  // The writer puts the non-mandatory value first. When X is mandatory that slot holds Y, so the
  // two are swapped before AddXY. Without scXValues, the point index fills that slot.
  const bool swap = FMandatory != FY;
  const int lists = FValuesList.Count();
  BeginUpdate();
  try {
    for (int i = 0; i < count; ++i) {
      double x = (flags & scXValues) ? in.Double() : i;
      double y = in.Double();
      if (swap) std::swap(x, y);
      const TColor color = (flags & scColors) ? static_cast<TColor>(in.Int32()) : clAutoColor;
      const std::string label = (flags & scLabels) ? in.Text(in.Byte()) : std::string();
      // The extra lists' values are placed in TempValue before AddXY is called for this point.
      for (int t = 2; t < lists; ++t) FValuesList[t]->TempValue = in.Double();
      AddXY(x, y, label, color);
      if (flags & scMarkPositions) {
        auto position = std::make_unique<TSeriesMarkPosition>();
        position->ArrowStart = in.Point();
        position->FixedStart = in.Byte() != 0;
        position->ArrowEnd = in.Point();
        position->Custom = in.Byte() != 0;
        position->Height = in.Int32();
        position->LeftTop = in.Point();
        position->Width = in.Int32();
        // One mark position is added per point, in point order.
        FMarks.Positions().Add(std::move(position));
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  // Marks the points as manual data, so the next save writes them again.
  HasManualData = true;
}

void TChartSeries::Loaded() {
  TCustomChartSeries::Loaded();
  if (!FDataSourceNames.empty()) {
    // The queue is emptied as it is taken. The sources already held are replaced by the names that
    // resolve.
    const std::vector<std::string> names = std::exchange(FDataSourceNames, {});
    FDataSources->Clear();
    for (const std::string& name : names)
      if (TComponent* source = Owner() ? Owner()->FindComponent(name) : nullptr)
        if (AcceptsStreamedSource(source)) InternalAddDataSource(source);
  }
  CheckDataSource();
}

bool TChartSeries::AcceptsStreamedSource(TComponent* Source) const {
  // Refuses a source already added, such as a name listed twice. It also refuses a source the
  // chart (or the series, off a chart) rejects, and a series for which CheckOtherSeries throws
  // ChartException.
  if (FDataSources->IndexOf(Source) != -1) return false;
  const bool valid = FParentChart ? FParentChart->IsValidDataSource(const_cast<TChartSeries*>(this), Source)
                                  : IsValidDataSource(Source);
  if (!valid) return false;
  if (auto* series = dynamic_cast<TChartSeries*>(Source)) {
    try {
      CheckOtherSeries(series);
    } catch (const ChartException&) {
      return false;
    }
  }
  return true;
}

void TChartSeries::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) {
  // The series' function, when present, is handed to Proc as its only child.
  if (FFunction) Proc(FFunction);
}

TComponent* TChartSeries::GetParentComponent() const { return dynamic_cast<TComponent*>(FParentChart); }

void TChartSeries::SetParentComponent(TComponent* Value) {
  // Only a parent that is an IAxisPanel is taken; any other component is ignored.
  if (auto* chart = dynamic_cast<IAxisPanel*>(Value)) SetParentChart(chart);
}

// ---- value lists ----

void TChartValueList::GetProperties(TPropList& List) {
  // The default for DateTime is set per list by FDefaultDateTime, so only a differing value is
  // stored.
  List.Boolean("DateTime", [this] { return FDateTime; }, [this](bool v) { SetDateTime(v); }, FDefaultDateTime);
  List.String("Name", [this] { return FName; }, [this](const std::string& v) { SetName(v); }, "");
  List.Enumeration<TChartListOrder>("Order", {"loNone", "loAscending", "loDescending"}, [this] { return FOrder; },
                                    [this](TChartListOrder v) { SetOrder(v); }, loNone);
  List.StoredWhen([] { return true; });
  List.String("ValueSource", [this] { return FValueSource; }, [this](const std::string& v) { SetValueSource(v); },
              "");
}

void TChartValueList::DefineProperties(TFiler& Filer) {
  // Read only: with no writer and stored set to false, Multiplier is never written, but a resource
  // that holds it still loads through ReadMultiplier.
  Filer.DefineProperty("Multiplier", [this](TReader& Reader) { ReadMultiplier(Reader.ReadFloat()); }, nullptr, false);
}

}  // namespace lt
