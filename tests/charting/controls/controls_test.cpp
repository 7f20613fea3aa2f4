// The colour button, its colour dialog and the flat combo box.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include "charting/controls/combo_flat.h"
#include "charting/controls/edit_color.h"
#include "charting/controls/vod_button.h"
#include "charting/support/recording_canvas.h"
#include "platform/controls/custom_panel.h"
#include "platform/graphics/canvas.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

using test::RecordingCanvas;

// An object with a published colour.
class TColored : public TPersistent {
public:
  // This is the colour the button reads and writes once it is linked to the "Color" property.
  TColor Color = clRed;
  int Count = 0;
  void GetProperties(TPropList& List) override {
    List.Color("Color", [this] { return Color; }, [this](TColor v) { Color = v; }, clRed);
    List.Integer("Count", [this] { return Count; }, [this](int v) { Count = v; }, 0);
  }
};

// Clicks answered by the colour dialog: OK with Chosen, or Cancel.
void ExpectColorDialog(test::ScriptedUi& Ui, std::optional<TColor> Chosen) {
  // The handler gets the colour dialog when it opens modally and answers it with a modal result.
  Ui.expectModal("TColorDialog", [Chosen](QDialog& Dialog) {
    auto& dialog = dynamic_cast<QColorDialog&>(Dialog);
    // A custom colour is set on every call, even before a cancel, so tests can tell whether custom
    // colours were saved back.
    QColorDialog::setCustomColor(0, QColor(1, 2, 3));
    if (!Chosen) return int{mrCancel};
    dialog.setCurrentColor(ToQtColor(*Chosen));
    return int{mrOk};
  });
}

// The symbol colour is taken from OnGetColor first, then from the linked property, then from the
// button's own value.
TEST(ButtonColor, SymbolColourFromQueryLinkedPropertyOrItsOwn) {
  TButtonColor button(nullptr);
  EXPECT_EQ(button.GetSymbolColor(), clBlack);
  button.SetSymbolColor(clGreen);
  EXPECT_EQ(button.GetSymbolColor(), clGreen);

  TColored target;
  button.LinkProperty(&target, "");  // an empty name links nothing
  EXPECT_EQ(button.GetSymbolColor(), clGreen);
  // The lowercase name still finds the published "Color" property.
  button.LinkProperty(&target, "color");
  EXPECT_EQ(button.GetSymbolColor(), clRed);
  target.Color = clBtnFace;
  EXPECT_EQ(button.GetSymbolColor(), RGB(240, 240, 240));  // system colours resolved
  button.SetSymbolColor(clYellow);
  // Setting the symbol colour writes through to the linked property.
  EXPECT_EQ(target.Color, clYellow);

  button.OnGetColor = [] { return clAqua; };
  EXPECT_EQ(button.GetSymbolColor(), clAqua);
  button.OnGetColor = nullptr;
  // Dropping the instance drops the property too.
  button.LinkProperty(nullptr, "Color");
  // clYellow went only to the target, so once unlinked the button shows its own clGreen again.
  EXPECT_EQ(button.GetSymbolColor(), clGreen);
}

TEST(ButtonColor, SwatchAtTheRightSide) {
  TButtonColor button(nullptr);  // 75 x 25: q = 6
  // The swatch is 13 by 12 pixels near the right edge.
  EXPECT_EQ(button.SymbolRectangle(), (TRect{56, 7, 69, 19}));
  button.SetSymbolColor(clRed);
  RecordingCanvas canvas;
  button.DrawSymbol(canvas);
  ASSERT_EQ(canvas.Ops(0), (std::vector<std::string>{"Rectangle(56,7,69,19)"}));
  EXPECT_EQ(canvas.Log[0].BrushColor, clRed);
  EXPECT_EQ(canvas.Log[0].PenStyle, psSolid);

  // A disabled button draws its swatch without an outline.
  button.setEnabled(false);
  canvas.Clear();
  button.DrawSymbol(canvas);
  EXPECT_EQ(canvas.Log[0].PenStyle, psClear);

  // With clNone, nothing is drawn at all.
  button.SetSymbolColor(clNone);
  canvas.Clear();
  button.DrawSymbol(canvas);
  EXPECT_TRUE(canvas.Log.empty());

  button.setEnabled(true);
  button.SetSymbolColor(clBlue);
  // Pixel (62, 13) lies inside the swatch rectangle, so the real paint shows blue there.
  const QImage shown = button.grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(62, 13)), QColor(0, 0, 255));
}

TEST(ButtonColor, ClickChoosesAColourThroughTheDialog) {
  // The custom colour list is global, so it is emptied first and the count below reflects only
  // this dialog.
  VodCustomEditColors().clear();
  TColored target;
  TButtonColor button(nullptr);
  button.LinkProperty(&target, "Color");
  int clicks = 0;
  button.OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &button);
    ++clicks;
  };
  {
    test::ScriptedUi ui;
    ExpectColorDialog(ui, clLime);
    button.click();
  }
  EXPECT_EQ(target.Color, clLime);
  EXPECT_EQ(clicks, 1);
  // After OK, every custom slot of the dialog is stored, one string per slot.
  ASSERT_EQ(VodCustomEditColors().size(), static_cast<std::size_t>(QColorDialog::customCount()));
  // Slot 0 holds QColor(1, 2, 3), which is written blue byte first.
  EXPECT_EQ(VodCustomEditColors()[0], "ColorA=030201");

  // Cancelled: colour and custom colours stay, the click still counts.
  const std::vector<std::string> kept = VodCustomEditColors();
  {
    test::ScriptedUi ui;
    ExpectColorDialog(ui, std::nullopt);
    button.click();
  }
  EXPECT_EQ(target.Color, clLime);
  EXPECT_EQ(VodCustomEditColors(), kept);
  EXPECT_EQ(clicks, 2);
}

TEST(EditColor, CustomColoursGoIntoTheDialog) {
  // ColorB fills slot 1, and 0000FF read blue first is pure red. The entry without "=" does not
  // stop the rest from loading.
  VodCustomEditColors() = {"ColorB=0000FF", "not a colour"};
  test::ScriptedUi ui;
  ui.expectModal("TColorDialog", [](QDialog&) {
    EXPECT_EQ(QColorDialog::customColor(1), QColor(255, 0, 0));
    return int{mrOk};
  });
  TColor color = clBlue;
  // The result is false when the colour comes back equal to the one passed in, even after OK.
  EXPECT_FALSE(EditColorDialog(nullptr, color));  // confirmed unchanged
  EXPECT_EQ(color, clBlue);
}

// The flat frame drawn on an image of its own.
class TOpenComboFlat : public TComboFlat {
public:
  using TComboFlat::DrawFlatFrame;
  using TComboFlat::TComboFlat;
};

TEST(ComboFlat, DefaultsItemsAndSelection) {
  TComboFlat combo(nullptr);
  EXPECT_EQ(combo.height(), 21);
  EXPECT_EQ(combo.ItemHeight(), 13);
  EXPECT_FALSE(combo.isEditable());
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.CurrentItem(), "");
  EXPECT_EQ(combo.SelectedObject(), nullptr);

  TColored first, second;
  combo.AddObject("first", &first);
  combo.AddObject("second", &second);
  combo.Add("third");
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.CurrentItem(), "second");
  EXPECT_EQ(combo.SelectedObject(), &second);
  // The item added by Add carries no object.
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.SelectedObject(), nullptr);
  combo.SetItemIndex(-1);
  EXPECT_EQ(combo.SelectedObject(), nullptr);

  // The drop-down width follows the control width until it is set.
  EXPECT_EQ(combo.GetDropWidth(), combo.width());
  combo.SetDropWidth(combo.width() + 50);
  EXPECT_EQ(combo.GetDropWidth(), combo.width() + 50);
}

TEST(ComboFlat, FlatFrameAndTheMouse) {
  TOpenComboFlat combo(nullptr);
  combo.resize(80, 21);
  QImage image(80, 21, QImage::Format_RGB32);
  image.fill(Qt::black);
  TCanvas canvas;
  canvas.SetImage(&image);
  combo.DrawFlatFrame(canvas);
  canvas.Finish();
  const QColor face(240, 240, 240), window(255, 255, 255);
  // The two outer columns and the bottom row get the face colour, while the third column keeps the
  // black fill.
  EXPECT_EQ(QColor(image.pixel(0, 10)), face);
  EXPECT_EQ(QColor(image.pixel(1, 10)), face);
  EXPECT_EQ(QColor(image.pixel(40, 20)), face);
  EXPECT_EQ(QColor(image.pixel(2, 10)), QColor(Qt::black));
  // The window-coloured line sits just left of the drop button, whose width is the style's scroll
  // bar extent.
  const int left = 79 - combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
  EXPECT_EQ(QColor(image.pixel(left, 10)), window);
  EXPECT_EQ(QColor(image.pixel(77, 10)), window);  // the line at the right edge - 2

  // Enter and leave events sent straight to the control switch the mouse-inside flag on and off.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&combo, &enter);
  EXPECT_TRUE(combo.MouseInside());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&combo, &leave);
  EXPECT_FALSE(combo.MouseInside());
}

}  // namespace
}  // namespace lt
