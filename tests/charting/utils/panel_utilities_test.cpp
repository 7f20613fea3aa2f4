// The library's small services: translate hooks, editor options kept between runs,
// form text as XML, text export, enabling controls, the hand cursor and the start-up and
// shut-down of the utilities.

#include <gtest/gtest.h>

#include <QPushButton>

#include <sstream>

#include "charting/engine/chart_exceptions.h"
#include "charting/utils/enable_controls.h"
#include "charting/utils/export_data.h"
#include "charting/utils/form_xml.h"
#include "charting/utils/hand_cursor.h"
#include "charting/utils/load_bitmap.h"
#include "charting/utils/color_palette.h"
#include "charting/utils/text_fields.h"
#include "charting/utils/vod_options.h"
#include "charting/utils/vod_procs_unit.h"
#include "charting/utils/vod_translate.h"
#include "platform/clipboard.h"
#include "platform/controls/custom_panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/local_settings.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// With no hook set, the text comes back as given. A set hook edits the text in place, and that
// edited text is returned.
TEST(Translate, HooksReachTextsAndControlsOnlyWhenSet) {
  EXPECT_EQ(VodTranslateString("Axis"), "Axis");
  VodTranslateStringHook = [](std::string& Text) { Text = "<" + Text + ">"; };
  EXPECT_EQ(VodTranslateString("Axis"), "<Axis>");
  // The hooks are globals, so each one is set back to null to keep later tests unaffected.
  VodTranslateStringHook = nullptr;
  TComponent form(nullptr);
  int calls = 0;
  VodTranslateControl(&form);  // no hook: nothing happens
  // The hook receives the control and the skip list given to VodTranslateControl. The counter
  // proves it ran exactly once.
  VodTranslateHook = [&](TComponent* Control, const std::vector<TComponent*>& Skip) {
    EXPECT_EQ(Control, &form);
    EXPECT_EQ(Skip.size(), 1u);
    ++calls;
  };
  VodTranslateControl(&form, {&form});
  VodTranslateHook = nullptr;
  EXPECT_EQ(calls, 1);
}

TEST(EditorOptions, KeptInTheSettingsFileWithDefaultsForWhatIsMissingOrBad) {
  test::ScopedTempDir dir;
  // Options are read from and saved to the settings file in this folder, so the test starts with
  // nothing saved.
  SetLocalSettingsFolder(dir.path().string());
  // Nothing has been saved yet, so each read returns the default passed in.
  EXPECT_TRUE(VodReadBoolOption("Gallery3D", true));
  EXPECT_EQ(VodReadIntegerOption("GalleryPage", 7), 7);
  EXPECT_EQ(VodReadStringOption("LastTheme", "Default"), "Default");
  VodSaveBoolOption("Gallery3D", false);
  VodSaveIntegerOption("GalleryPage", 2);
  VodSaveStringOption("LastTheme", "Opera");
  EXPECT_FALSE(VodReadBoolOption("Gallery3D", true));
  EXPECT_EQ(VodReadIntegerOption("GalleryPage", 7), 2);
  EXPECT_EQ(VodReadStringOption("LastTheme", "Default"), "Opera");
  // A text that is not a number, stored under the integer option's key, makes the integer read
  // fall back to its default of 7.
  VodSaveStringOption("GalleryPage", "x12");
  EXPECT_EQ(VodReadIntegerOption("GalleryPage", 7), 7);
  SetLocalSettingsFolder("");
}

// The expected XML shows the rules. Dotted property names become nested elements. Quoted string
// lists become String elements. A collection in angle brackets becomes item elements, and an empty
// one becomes an empty value. Nested objects become elements named after their class, with a Name
// attribute. The blank line is skipped.
TEST(FormXml, ObjectsPropertiesListsAndCollections) {
  const std::string form =
      "object Chart1: TChart\n"
      "  Title.Text.Strings = (\n"
      "    'Steps'\n"
      "    'per day')\n"
      "  Title.Visible = False\n"
      "  Legend.Visible = True\n"
      "  Width = 400\n"
      "\n"
      "  SeriesGroups = <\n"
      "    item\n"
      "      Name = 'G1'\n"
      "    end>\n"
      "  CustomAxes = <>\n"
      "  object Series1: TLineSeries\n"
      "    Marks.Visible = False\n"
      "  end\n"
      "end\n";
  const std::string xml = FormTextToXML(form, false);
  EXPECT_EQ(xml,
            "<TChart Name=\"Chart1\">\n"
            "  <Title>\n"
            "    <Text>\n"
            "      <Strings>\n"
            "        <String value=\"'Steps'\"/>\n"
            "        <String value=\"'per day'\"/>\n"
            "      </Strings>\n"
            "    </Text>\n"
            "    <Visible value=\"False\"/>\n"
            "  </Title>\n"
            "  <Legend>\n"
            "    <Visible value=\"True\"/>\n"
            "  </Legend>\n"
            "  <Width value=\"400\"/>\n"
            "  <SeriesGroups>\n"
            "    <item>\n"
            "      <Name value=\"'G1'\"/>\n"
            "    </item>\n"
            "  </SeriesGroups>\n"
            "  <CustomAxes value=\"\"/>\n"
            "  <TLineSeries Name=\"Series1\">\n"
            "    <Marks>\n"
            "      <Visible value=\"False\"/>\n"
            "    </Marks>\n"
            "  </TLineSeries>\n"
            "</TChart>\n");
  // The second argument adds the XML declaration with VodDefaultXMLEncoding. An object with only a
  // class gets no Name attribute.
  EXPECT_EQ(FormTextToXML("object TPanel\nend\n", true),
            "<?xml version=\"1.0\" encoding=\"" + VodDefaultXMLEncoding() + "\"?>\n<TPanel>\n</TPanel>\n");
  // A line that is neither a property nor an object start raises EAssertionFailed, whose message
  // quotes the line.
  try {
    FormTextToXML("object A: TB\n  nonsense\nend\n", false);
    FAIL() << "a line of no kind accepted";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Wrong DFM format: nonsense");
  }
  // ConvertTextToXML replaces the stream's text with the XML and escapes the less-than sign in the
  // value.
  std::stringstream stream("object X: TY\n  Tag = 1 < 2\nend\n");
  ConvertTextToXML(stream, false);
  EXPECT_EQ(stream.str(), "<TY Name=\"X\">\n  <Tag value=\"1 &lt; 2\"/>\n</TY>\n");
}

TEST(ExportData, TheTextGoesToStreamsFilesAndTheClipboard) {
  // Only AsString is overridden, so the stream, the file and the clipboard all receive that one
  // text.
  struct Export : TVodExportData {
    std::string AsString() override { return "a;b\r\n1;2"; }
  } data;
  std::ostringstream out;
  data.SaveToStream(out);
  EXPECT_EQ(out.str(), "a;b\r\n1;2");
  test::ScopedTempDir dir;
  data.SaveToFile(dir.file("export.txt"));
  EXPECT_EQ(test::ReadFileBytes(dir.file("export.txt")), "a;b\r\n1;2");
  // A missing folder makes saving throw rather than fail silently.
  EXPECT_ANY_THROW(data.SaveToFile(dir.file("no/such/folder.txt")));
  data.CopyToClipboard();
  EXPECT_EQ(Clipboard().AsText(), "a;b\r\n1;2");
  // The base class writes nothing.
  TVodExportData empty;
  std::ostringstream none;
  empty.SaveToStream(none);
  EXPECT_TRUE(none.str().empty());
}

TEST(PanelUtilities, ControlsHandCursorAndMissingBitmaps) {
  QPushButton a;
  QPushButton b;
  // Null entries in the list are skipped, and both buttons are disabled.
  EnableControls(false, {&a, nullptr, &b});
  EXPECT_FALSE(a.isEnabled());
  EXPECT_FALSE(b.isEnabled());
  // Only the controls listed are changed.
  EnableControls(true, {&a});
  EXPECT_TRUE(a.isEnabled());
  EXPECT_TRUE(IsScreenCursor(crVodHand));
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  // Unknown class names load nothing, and the bitmap keeps its 3 by 2 size.
  EXPECT_FALSE(VodLoadBitmap(bitmap, "TNoSuchSeries", "TNoSuchParent"));
  EXPECT_EQ(bitmap.Width(), 3);
}

TEST(PanelUtilitiesUnit, StartsBeforeMainAndTheLastShutDownClearsPaletteAndSeparator) {
  // The unit's initialization ran before main. It set the reference date, a palette of 20 colours,
  // the ";" field separator and the hand cursor.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", VodReferenceDate), "1900-01-01");
  EXPECT_EQ(VodReferenceDate, EncodeDate(1900, 1, 1));
  EXPECT_EQ(ColorPalette.size(), 20u);
  EXPECT_EQ(VodFieldsSeparator, ";");
  EXPECT_TRUE(IsScreenCursor(crVodHand));

  // Initialization and finalization are counted, so a finalization that is not the last one
  // changes nothing.
  VodProcsInitialization();  // a second user: its shut-down leaves everything in place
  VodProcsFinalization();
  EXPECT_EQ(ColorPalette.size(), 20u);
  EXPECT_EQ(VodFieldsSeparator, ";");
  EXPECT_TRUE(IsScreenCursor(crVodHand));

  // This call balances the initialization done before main, so it clears the palette and the
  // separator and removes the hand cursor. GetDefaultColor then gives clNone.
  VodProcsFinalization();  // the last user, as the program ends
  EXPECT_TRUE(ColorPalette.empty());
  EXPECT_TRUE(VodFieldsSeparator.empty());
  EXPECT_FALSE(IsScreenCursor(crVodHand));
  EXPECT_EQ(GetDefaultColor(3), clNone);

  // Initializing again restores everything for the tests that follow. Field extraction works again
  // because the ";" separator is back.
  VodProcsInitialization();
  EXPECT_EQ(ColorPalette.size(), 20u);
  EXPECT_EQ(VodFieldsSeparator, ";");
  EXPECT_EQ(VodExtractField("a;b;c", 2), "b");
  EXPECT_TRUE(IsScreenCursor(crVodHand));
}

}  // namespace
}  // namespace lt
