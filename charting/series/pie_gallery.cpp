// The pie as a gallery shows it: sample values, the preview's view and the sub-styles.

#include "charting/chart/custom_axis_panel.h"
#include "charting/series/pie_series.h"
#include "charting/texts/vod_const.h"

namespace lt {

namespace {

// The gallery's view of a pie: seen from above its front edge.
void SetGalleryView(TCustomVodPanel& Panel) {
  TView3DOptions& options = Panel.View3DOptions();
  options.SetRotation(0);
  options.SetElevation(305);
  options.SetOrthogonal(false);
}

}  // namespace

// The unnamed bool is ignored. Names repeat every eight points: with NumValues 10, points 8 and 9
// take the first and second sample names again. NumValues of 0 or below adds nothing.
void TPieSeries::AddSampleValues(int NumValues, bool) {
  const std::string* names[] = {&VodMsg_PieSample1, &VodMsg_PieSample2, &VodMsg_PieSample3, &VodMsg_PieSample4,
                                &VodMsg_PieSample5, &VodMsg_PieSample6, &VodMsg_PieSample7, &VodMsg_PieSample8};
  for (int i = 0; i < NumValues; ++i) Add(1 + RandomValue(1000), *names[i % 8], clVodColor);
}

void TPieSeries::PrepareForGallery(bool) {
  // Eight points, so each sample name is used once.
  FillSampleValues(8);
  // DrawMark makes the arrow's length Callout().Length() plus the distance, so a length of 0 puts
  // the arrow's end on its start and the mark sits next to its slice.
  Marks().Callout().SetLength(0);
  Marks().SetDrawEvery(1);
  Gradient().SetVisible(true);
  // Only an axis panel has a 3D percent. On any other panel the view is left as it is.
  if (auto* chart = dynamic_cast<TCustomAxisPanel*>(ChartPanel())) {
    chart->Set3DPercent(75);
    SetGalleryView(*chart);
  }
}

void TPieSeries::GalleryChanged3D(bool Is3D) {
  if (TCustomVodPanel* panel = ChartPanel()) {
    // SetGalleryView runs again after the switch so that 2D and 3D previews get the same view.
    panel->SetView3D(Is3D);
    SetGalleryView(*panel);
  }
  // A 2D preview is drawn round. A 3D preview fills the chart rectangle. Circled is shared by
  // every series of this class on the chart.
  SetCircled(!Is3D);
}

std::vector<std::string> TPieSeries::SubGalleryCaptions() {
  return {VodMsg_Patterns, VodMsg_Exploded, VodMsg_Shadow, VodMsg_Marks, VodMsg_SemiPie, VodMsg_NoBorder,
          VodMsg_DarkPen};
}

void TPieSeries::CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) {
  TCircledSeries::CreateSubGallery(AddSubChart);
  for (const std::string& caption : SubGalleryCaptions()) AddSubChart(caption);
}

void TPieSeries::SetSubGallery(int Index) {
  // The case numbers follow the order of SubGalleryCaptions: 1 is Patterns, through 7, which is
  // DarkPen.
  switch (Index) {
    case 1:
      SetUsePatterns(true);
      // Turns off the gradient that PrepareForGallery turned on, so the preview shows the
      // patterns.
      Gradient().SetVisible(false);
      break;
    case 2: SetExplodeBiggest(30); break;
    case 3:
      Shadow().SetHorizSize(10);
      Shadow().SetVertSize(10);
      break;
    case 4:
      Marks().SetVisible(true);
      // The random sample points are replaced by two fixed ones, 30 and 70, so the marks have
      // short, readable labels.
      Clear();
      Add(30, "A");
      Add(70, "B");
      break;
    case 5: SetAngleSize(180); break;
    case 6: Pen().SetVisible(false); break;
    // Slice borders are darkened by 255 - 32 = 223.
    case 7: SetDarkPen(32); break;
    default: break;
  }
}

}  // namespace lt
