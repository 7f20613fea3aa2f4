// Tagged text laid out on the recording canvas with fixed metrics: the default font
// (8 points) is 6 pixels a character and 13 a line; 4 points is 3 and 6; 10 points is
// 7 and 16; 12 points is 8 and 20.

#include <gtest/gtest.h>

#include "charting/canvas/vod_canvas.h"
#include "charting/support/recording_canvas.h"
#include "charting/text/vod_html.h"
#include "platform/classes/exceptions.h"

namespace lt {
namespace {

using test::RecordingCanvas;
using Ops = std::vector<std::string>;

// The fixture holds one recording canvas; HtmlTagStack and HtmlFontStack are global and keep their
// contents between calls, so each test starts and ends with both empty.
class HtmlText : public ::testing::Test {
protected:
  void SetUp() override {
    HtmlTagStack().clear();
    HtmlFontStack().clear();
  }
  void TearDown() override {
    HtmlTagStack().clear();
    HtmlFontStack().clear();
    // The image hooks are global too; setting them to null makes later tests draw placeholders
    // again.
    GraphicFileExtension = nullptr;
    GraphicDownload = nullptr;
  }
  // The outermost calls of drawing Text at (10, 20).
  Ops Drawn(const std::string& Text) {
    Canvas.Clear();
    HtmlTextOut(Canvas, 10, 20, Text);
    // Depth 0 keeps only the calls the text code makes itself, not the lines and fills the canvas
    // builds them from.
    return Canvas.Ops(0);
  }
  // This is the canvas's own font, which the tags change; tests read it after drawing to see which
  // tags took effect.
  TFont& Font() { return *Canvas.CanvasFont; }
  RecordingCanvas Canvas;
};

TEST_F(HtmlText, LinesBreakBackToTheStartOneFontHeightLower) {
  // With the default font a line is 13 high, so the second line starts at 20 + 13 = 33, back at X
  // 10.
  EXPECT_EQ(Drawn("ab<BR>cd"), (Ops{"TextOut(10,20,\"ab\")", "TextOut(10,33,\"cd\")"}));
  EXPECT_EQ(Drawn("ab<p>cd"), (Ops{"TextOut(10,20,\"ab\")", "TextOut(10,33,\"cd\")"}));
  // A text that ends with CR LF breaks the line after it.
  EXPECT_EQ(Drawn("ab\r\n<B>cd"), (Ops{"TextOut(10,20,\"ab\")", "TextOut(10,33,\"cd\")"}));
  // A text that begins with CR LF moves down twice: for the CR LF and as a new line.
  EXPECT_EQ(Drawn("ab<B>\r\ncd"), (Ops{"TextOut(10,20,\"ab\")", "TextOut(10,46,\"cd\")"}));
}

TEST_F(HtmlText, ExtentIsTheWidestLineAndTheTallestLineHeight) {
  EXPECT_EQ(HtmlTextExtent(Canvas, "abc<BR>de"), (TSize{18, 13}));
  EXPECT_EQ(HtmlTextExtent(Canvas, "a<BIG>b"), (TSize{13, 16}));
  EXPECT_EQ(HtmlTextExtent(Canvas, ""), (TSize{0, 0}));
  EXPECT_TRUE(Canvas.Log.empty());
}

TEST_F(HtmlText, EntitiesAreReplacedOnceInOrder) {
  // The entities become "<", ">" and a double quote, and the result is drawn as text, not read as
  // a tag.
  EXPECT_EQ(Drawn("&lt;b&gt; &quot;x&quot;"), (Ops{"TextOut(10,20,\"<b> \"x\"\")"}));
  // "&amp;lt;" yields "&lt;" and stops: the "&" produced from "&amp;" is not joined with the "lt;"
  // after it.
  EXPECT_EQ(Drawn("&amp;lt;"), (Ops{"TextOut(10,20,\"&lt;\")"}));
}

TEST_F(HtmlText, TagsOutsideTheTableAreDrawnAsText) {
  // "a" ends at 16, and "<XYZ>" is five characters or 30 pixels, so "b" starts at 46.
  EXPECT_EQ(Drawn("a<XYZ>b"), (Ops{"TextOut(10,20,\"a\")", "TextOut(16,20,\"<XYZ>\")", "TextOut(46,20,\"b\")"}));
}

TEST_F(HtmlText, CloseTagEndsWhatTheTagBeforeOpened) {
  // "x" at 10 is 6 wide, so "y" starts at 16; "</>" has removed bold and emptied the tag stack.
  EXPECT_EQ(Drawn("<B>x</>y"), (Ops{"TextOut(10,20,\"x\")", "TextOut(16,20,\"y\")"}));
  EXPECT_EQ(Font().Style(), 0u);
  EXPECT_TRUE(HtmlTagStack().empty());

  // "y" is smaller than the line "x" made 16 high: it sinks 16 - 13 - 1.
  EXPECT_EQ(Drawn("<BIG>x</>y"), (Ops{"TextOut(10,20,\"x\")", "TextOut(17,22,\"y\")"}));
  // The size is back to 8, so "</>" has undone BIG.
  EXPECT_EQ(Font().Size(), 8);

  // Nothing open: "</" is drawn.
  EXPECT_EQ(Drawn("a</>"), (Ops{"TextOut(10,20,\"a\")", "TextOut(16,20,\"</\")"}));
}

TEST_F(HtmlText, StylesAddAndRemoveButOnlyOpeningTagsAreStacked) {
  // The four opening tags combine into one style, and each tag is pushed in order.
  Drawn("<B><I><U><STRIKE>x");
  EXPECT_EQ(Font().Style(), unsigned{fsBold | fsItalic | fsUnderline | fsStrikeOut});
  EXPECT_EQ(HtmlTagStack(), (std::vector<std::string>{"<B>", "<I>", "<U>", "<STRIKE>"}));
  // Closing tags remove their style in either letter case, and STRONG removes bold as B does. The
  // stack still holds four entries because closing tags are never pushed.
  Drawn("</i></STRONG>");
  EXPECT_EQ(Font().Style(), unsigned{fsUnderline | fsStrikeOut});
  EXPECT_EQ(HtmlTagStack().size(), 4u);
  // The stacks outlive the call: the next text's "</>" closes the last open style.
  Drawn("</>");
  // "</>" takes the top entry, "<STRIKE>", so strike-out goes and three entries remain.
  EXPECT_EQ(Font().Style(), unsigned{fsUnderline});
  EXPECT_EQ(HtmlTagStack().size(), 3u);
}

TEST_F(HtmlText, SubscriptAndSuperscriptMoveTheLine) {
  // SUB: the half-size font (6 high) lowers Y by 6; "b" (6 high) sinks 13 - 6 - 1 more;
  // "</SUB>" raises Y by the restored 13.
  EXPECT_EQ(Drawn("a<SUB>b</SUB>c"),
            (Ops{"TextOut(10,20,\"a\")", "TextOut(16,32,\"b\")", "TextOut(19,19,\"c\")"}));
  // Without text between: 13 - 6 above the start.
  EXPECT_EQ(Drawn("a<SUB></SUB>c"), (Ops{"TextOut(10,20,\"a\")", "TextOut(16,13,\"c\")"}));
  // SUPER: up by half the small font's height (3), back by half the restored one (6).
  EXPECT_EQ(Drawn("a<SUPER></SUPER>c"), (Ops{"TextOut(10,20,\"a\")", "TextOut(16,23,\"c\")"}));
  // After the closing tags the size is 8 again.
  EXPECT_EQ(Font().Size(), 8);
}

TEST_F(HtmlText, SavedFontsAreDescribedAndRestored) {
  Font().SetName("MS Sans Serif");
  Font().SetColor(clWindowText);
  Font().SetStyle(fsBold | fsUnderline);
  // H3 saves the current font on the font stack, then enlarges it to 24 points.
  Drawn("<H3>x");
  EXPECT_EQ(Font().Size(), 24);
  ASSERT_EQ(HtmlFontStack().size(), 1u);
  // The saved entry is a FONT tag with the size, the name, the colour as a number and the styles,
  // which "</FONT>" later reads back.
  EXPECT_EQ(HtmlFontStack()[0], "<FONT size=8 name=MS Sans Serif color=-2147483640 weight=BOLD, UNDERLINE>");
  Font().SetStyle(0);
  Font().SetName("Arial");
  // Name and style were changed after the save, so the restore must bring back all four fields,
  // not only the size.
  Drawn("</FONT>");
  EXPECT_EQ(Font().Size(), 8);
  EXPECT_EQ(Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Font().Color(), clWindowText);
  EXPECT_EQ(Font().Style(), unsigned{fsBold | fsUnderline});
  // An empty stack changes nothing.
  Drawn("</FONT></PRE>");
  EXPECT_EQ(Font().Size(), 8);
}

TEST_F(HtmlText, FontTagsSetNameSizeColourAndWeight) {
  // "#FF0000" gives clRed, and "+4" is added to the default 8, giving 12.
  Drawn("<FONT color=#FF0000 size=+4>x");
  EXPECT_EQ(Font().Color(), clRed);
  EXPECT_EQ(Font().Size(), 12);
  // The font keeps its changes between calls, so "-2" starts from 12 and gives 10; lower-case tag
  // names, field names and colour names work as well.
  Drawn("<font size=-2 color=lime>");
  EXPECT_EQ(Font().Size(), 10);
  EXPECT_EQ(Font().Color(), clLime);
}

TEST_F(HtmlText, FontTagValues) {
  struct Case {
    const char* text;
    std::function<void(TFont&)> check;
  };
  // Colours may be written as # hex, $ hex, a plain number or a cl name; a $ value or plain number
  // is used directly, so 255 equals clRed. A name may contain spaces, and weight takes a comma
  // list whose items may carry spaces.
  const Case cases[] = {
      {"<FONT size=14 name=Times New Roman weight=italic>",
       [](TFont& f) {
         EXPECT_EQ(f.Size(), 14);
         // Font names are stored in upper case.
         EXPECT_EQ(f.Name(), "TIMES NEW ROMAN");
         EXPECT_EQ(f.Style(), unsigned{fsItalic});
       }},
      {"<FONT family=\"Arial\" color=clBlue>", [](TFont& f) { EXPECT_EQ(f.Name(), "ARIAL"); EXPECT_EQ(f.Color(), clBlue); }},
      {"<FONT color=$00FF00>", [](TFont& f) { EXPECT_EQ(f.Color(), 0x00FF00); }},
      {"<FONT color=255>", [](TFont& f) { EXPECT_EQ(f.Color(), clRed); }},
      {"<FONT weight=bold, strike ,underline>",
       [](TFont& f) { EXPECT_EQ(f.Style(), unsigned{fsBold | fsStrikeOut | fsUnderline}); }},
      {"<FONT weight=normal>", [](TFont& f) { EXPECT_EQ(f.Style(), 0u); }},
      {"<PRE>", [](TFont& f) { EXPECT_EQ(f.Name(), "COURIER NEW"); }},
  };
  for (const Case& c : cases) {
    // Each case draws on a new canvas, so it starts from the default font.
    RecordingCanvas canvas;
    HtmlTextOut(canvas, 0, 0, c.text);
    c.check(*canvas.CanvasFont);
  }
}

TEST_F(HtmlText, BadFontTagsRaiseAfterApplyingWhatCameBefore) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each bad field raises an Exception that is not an EConvertError, and its message names the
  // field.
  const Case cases[] = {
      {"<FONT size=12 face=Arial>", "Unknown field in FONT: FACE"},
      {"<FONT size=12 weight=heavy>", "Unknown field in FONT WEIGHT=HEAVY"},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    try {
      HtmlTextOut(canvas, 0, 0, c.text);
      // Reaching this line means nothing was raised.
      ADD_FAILURE() << c.text;
    } catch (const EConvertError&) {
      ADD_FAILURE() << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // size=12 comes before the bad field, so the font is already 12 when the exception leaves.
    EXPECT_EQ(canvas.CanvasFont->Size(), 12) << c.text;
  }
  RecordingCanvas canvas;
  // A size that is not a number raises EConvertError instead.
  EXPECT_THROW(HtmlTextOut(canvas, 0, 0, "<FONT size=big>"), EConvertError);
}

TEST_F(HtmlText, MissingCloseBracketRaisesWithTheRest) {
  try {
    // "ab" is drawn first; the parser then finds no ">" and raises with the text after the "<".
    Drawn("ab<c d");
    FAIL();
  } catch (const HtmlParserException& e) {
    EXPECT_EQ(e.Message(), "Missing > at c d");
  }
  // Drawing stops at the error, and "ab" stays in the log.
  EXPECT_EQ(Canvas.Ops(0), (Ops{"TextOut(10,20,\"ab\")"}));
}

TEST_F(HtmlText, CentringAndRules) {
  // The canvas bounds are (0, 0, 400, 300): centred at 200.
  EXPECT_EQ(Drawn("<CENTER>abc</CENTER><BR>de"), (Ops{"TextOut(191,20,\"abc\")", "TextOut(10,33,\"de\")"}));
  const Ops rule = Drawn("ab<HR>c");
  // HR draws a 100-pixel line at the current Y from the starting X, and the text after it begins a
  // new line.
  EXPECT_EQ(rule, (Ops{"TextOut(10,20,\"ab\")", "Line(10,20,110,20)", "TextOut(10,33,\"c\")"}));
  EXPECT_EQ(Canvas.Calls("Line")[0].PenColor, clGray);
  // Measured, the rule adds no line: the height stays 13, and the width is that of "ab".
  EXPECT_EQ(HtmlTextExtent(Canvas, "ab<HR>c"), (TSize{12, 13}));
}

TEST_F(HtmlText, ImagesWithoutHooksArePlaceholders) {
  // Without hooks, an image with a source becomes a 40 × 40 box crossed by two lines; it takes no
  // width, so "y" starts where the box does.
  EXPECT_EQ(Drawn("x<IMG SRC=pic.png>y"),
            (Ops{"TextOut(10,20,\"x\")", "Rectangle(16,20,56,60)", "Line(16,20,56,60)", "Line(16,60,56,20)",
                 "TextOut(16,20,\"y\")"}));
  EXPECT_EQ(Canvas.Calls("Rectangle")[0].PenColor, clRed);
  EXPECT_EQ(Canvas.Calls("Rectangle")[0].BrushColor, clWhite);
  // WIDTH replaces the default width of 40, while the height stays 40.
  EXPECT_EQ(Drawn("<IMG WIDTH=10 src=\"a.png\">")[0], "Rectangle(10,20,20,60)");
  // An image without a source draws nothing at all.
  EXPECT_TRUE(Drawn("<IMG WIDTH=10>").empty());  // no source
  Canvas.Clear();
  // Measuring leaves out the placeholder: the width 6 is "x" alone.
  EXPECT_EQ(HtmlTextExtent(Canvas, "x<IMG SRC=pic.png>"), (TSize{6, 13}));
  EXPECT_TRUE(Canvas.Log.empty());
  // A WIDTH that is not a number raises EConvertError.
  EXPECT_THROW(Drawn("<IMG WIDTH=wide SRC=a.png>"), EConvertError);
}

TEST_F(HtmlText, ImagesThroughTheHooks) {
  std::vector<std::string> asked;
  // The hook receives the source's extension in upper case and returns a loader only for ".PNG";
  // that loader throws when the first downloaded byte is 0.
  GraphicFileExtension = [&](const std::string& Extension) -> TGraphicLoader {
    asked.push_back(Extension);
    if (Extension != ".PNG") return nullptr;
    return [](const std::vector<std::uint8_t>& Data) -> std::unique_ptr<TGraphic> {
      if (Data[0] == 0) throw Exception("bad picture");
      return std::make_unique<TBitmap>(5, 3);
    };
  };
  // A source containing "missing" fails with 1; any other source gets one byte, 0 for "broken" and
  // 1 otherwise.
  GraphicDownload = [](const std::string& Source, std::vector<std::uint8_t>& Data) {
    if (Source.find("missing") != std::string::npos) return 1;
    Data = {static_cast<std::uint8_t>(Source.find("broken") != std::string::npos ? 0 : 1)};
    return 0;
  };
  // The loaded 5 × 3 picture is drawn at its own size, and the text after it starts at X 15, past
  // its width.
  EXPECT_EQ(Drawn("<IMG SRC=\"http://host/pic.png\">x"), (Ops{"Draw(10,20,5,3)", "TextOut(15,23,\"x\")"}));
  // With a width, the picture is stretched to 10 wide and keeps its 3-pixel height.
  EXPECT_EQ(Drawn("<IMG width=10 SRC=pic.png>")[0], "StretchDraw(10,20,20,23)");
  // An extension without a loader, a failed download and a loader that throws all fall back to the
  // 40 × 40 placeholder.
  EXPECT_EQ(Drawn("<IMG SRC=pic.gif>")[0], "Rectangle(10,20,50,60)");
  EXPECT_EQ(Drawn("<IMG SRC=missing.png>")[0], "Rectangle(10,20,50,60)");
  EXPECT_EQ(Drawn("<IMG SRC=broken.png>")[0], "Rectangle(10,20,50,60)");
  // asked[2] is ".GIF" because the two .png sources were asked about first.
  EXPECT_EQ(asked.front(), ".PNG");
  EXPECT_EQ(asked[2], ".GIF");
}

TEST_F(HtmlText, TheCanvasHandsTaggedTextOver) {
  Canvas.Clear();
  // With the last argument true, the canvas passes the text to the tagged-text code, so tags take
  // effect and entities are replaced.
  Canvas.TextOut(10, 20, std::string("<B>x</B>&amp;"), true);
  EXPECT_EQ(Canvas.Ops(0), (Ops{"TextOut(10,20,\"x\")", "TextOut(16,20,\"&\")"}));
  Canvas.Clear();
  // With false, the text is drawn as it is, tags included.
  Canvas.TextOut(10, 20, std::string("<B>x"), false);
  EXPECT_EQ(Canvas.Ops(0), (Ops{"TextOut(10,20,\"<B>x\")"}));
}

}  // namespace
}  // namespace lt
