/*
 * Lays out text with HTML-like tags on a canvas, either drawing it or only measuring it.
 * HtmlLayout::Run cuts the text into tag and plain-text tokens. Tags change the canvas font, the
 * pen position or centring, and plain text is placed on the current line and drawn with TextOut.
 * Font changes go straight to the canvas font. Fonts saved by tags and opened style tags go on two
 * process-wide stacks that outlive a single call. HtmlTextOut and HtmlTextExtent each run one
 * layout, and the unit's start-up hands the canvas's tagged text to HtmlTextOut.
 */
#include "charting/text/vod_html.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "charting/canvas/vod_canvas.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color_names.h"
#include "platform/text_convert.h"

namespace lt {

// Function-local statics, so the stacks exist on first use whatever the start-up order, and every
// layout in the process shares them.
std::vector<std::string>& HtmlTagStack() {
  static std::vector<std::string> stack;
  return stack;
}

std::vector<std::string>& HtmlFontStack() {
  static std::vector<std::string> stack;
  return stack;
}

namespace {

bool StartsWith(std::string_view Text, std::string_view Prefix) { return Text.substr(0, Prefix.size()) == Prefix; }

bool EndsWith(std::string_view Text, std::string_view Suffix) {
  return Text.size() >= Suffix.size() && Text.substr(Text.size() - Suffix.size()) == Suffix;
}

// Builds the result left to right, appending each unmatched run and then To. The search resumes
// after the matched text, so matches never overlap and a To that contains From is not replaced
// again.
std::string ReplaceAll(std::string Text, std::string_view From, std::string_view To) {
  std::string result;
  for (std::size_t start = 0;;) {
    const std::size_t found = Text.find(From, start);
    if (found == std::string::npos) {
      result.append(Text, start);
      return result;
    }
    result.append(Text, start, found - start).append(To);
    start = found + From.size();
  }
}

// One double quote off each end where there is one.
std::string Unquoted(std::string Value) {
  if (!Value.empty() && Value.front() == '"') Value.erase(0, 1);
  if (!Value.empty() && Value.back() == '"') Value.pop_back();
  return Value;
}

struct Attribute {
  std::string Name;
  std::string Value;
};

// "name=value name=value ...": a value runs to the last space before the next "=".
std::vector<Attribute> ParseAttributes(std::string_view Text) {
  std::vector<std::size_t> equals;
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (Text[i] == '=') equals.push_back(i);
  std::vector<Attribute> attributes;
  std::size_t nameStart = 0;
  // Each '=' yields one attribute whose name starts where the previous value ended. For "size=12
  // name=Courier New color=0" the first value stops at the space before "name" and the second at
  // the space before "color", so "Courier New" keeps its space. The last value runs to the end,
  // and text with no '=' gives no attributes.
  for (std::size_t i = 0; i < equals.size(); ++i) {
    const std::size_t eq = equals[i];
    std::size_t valueEnd = Text.size();
    if (i + 1 < equals.size()) {
      const std::size_t space = Text.rfind(' ', equals[i + 1]);
      // Without a space the next name is empty, which no caller accepts.
      valueEnd = space != std::string_view::npos && space > eq ? space : equals[i + 1];
    }
    attributes.push_back({Trim(Text.substr(nameStart, eq - nameStart)), Trim(Text.substr(eq + 1, valueEnd - eq - 1))});
    nameStart = valueEnd;
  }
  return attributes;
}

// Known colour names are checked first, in any case. Then "#RRGGBB" is read as one hex number
// whose high byte is red, so "#FF8000" gives RGB(255, 128, 0). Anything else goes to StringToColor
// with its original case.
TColor ColorValue(const std::string& Value) {
  const std::string text = UpperCase(Trim(Value));
  static constexpr std::array<std::pair<const char*, TColor>, 7> names{{{"BLACK", 0x000000},
                                                                        {"RED", 0x0000FF},
                                                                        {"BLUE", 0xFF0000},
                                                                        {"YELLOW", 0x00FFFF},
                                                                        {"WHITE", 0xFFFFFF},
                                                                        {"GREEN", 0x008000},
                                                                        {"LIME", 0x00FF00}}};
  for (const auto& [name, color] : names)
    if (text == name) return color;
  if (text.size() == 7 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    const int rgb = StrToInt("$" + text.substr(1));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  return StringToColor(Trim(Value));
}

// The words of a font style, "NORMAL" for none.
std::string StyleWords(TFontStyles Style) {
  std::string words;
  // The words and the ", " separator are the ones Weight parses back, so a font saved by SaveFont
  // restores its style. Bold plus italic gives "BOLD, ITALIC".
  const std::pair<TFontStyle, const char*> order[] = {
      {fsBold, "BOLD"}, {fsItalic, "ITALIC"}, {fsUnderline, "UNDERLINE"}, {fsStrikeOut, "STRIKE"}};
  for (const auto& [style, word] : order)
    if (Style & style) words += (words.empty() ? "" : ", ") + std::string(word);
  return words.empty() ? "NORMAL" : words;
}

// One run of the layout over a text, drawing or only measuring.
class HtmlLayout {
public:
  // FFont is the canvas's own font, so every font tag changes the canvas directly and the change
  // outlasts the run. The line height starts at the font height, so the first text is drawn at Y
  // and not one line below it.
  HtmlLayout(TVodCanvas& Canvas, int X, int Y, bool Drawing)
      : FCanvas(Canvas), FFont(*Canvas.CanvasFont), FX(X), FY(Y), FStartX(X),
        FLineHeight(Canvas.GetFontHeight()), FDrawing(Drawing) {}

  // A token is either a tag, from '<' through the first '>' after it, or plain text up to the next
  // '<'; "A<b>c" gives "A", "<b>" and "c". A '<' with no later '>' throws, and the text before it
  // has already been laid out.
  void Run(std::string_view Text) {
    while (!Text.empty()) {
      const std::size_t open = Text.find('<');
      std::size_t length;
      if (open == std::string_view::npos) {
        length = Text.size();
      } else if (open == 0) {
        const std::size_t close = Text.find('>', 1);
        if (close == std::string_view::npos) throw HtmlParserException("Missing > at " + std::string(Text.substr(1)));
        length = close + 1;
      } else {
        length = open;
      }
      Token(std::string(Text.substr(0, length)));
      Text.remove_prefix(length);
    }
  }

  TSize Extent() const { return FExtent; }

private:
  // A plain-text token that begins with a line break first starts a new line one font height down
  // at the start column. Tags never begin that way, since they start with '<'. Unknown tags such
  // as "<X>" are laid out as text.
  void Token(std::string Token) {
    if (StartsWith(Token, "\r\n")) {
      FY += FCanvas.GetFontHeight();
      FX = FStartX;
      FLineHeight = 0;
      Token.erase(0, 2);
      if (Token.empty()) return;
    }
    bool savedFont = false;
    // Only a recognised tag updates FPreviousSavedFont, setting it to whether that tag saved a
    // font; "</>" reads it.
    if (Tag(Token, UpperCase(Token), savedFont))
      FPreviousSavedFont = savedFont;
    else
      Segment(Token);
  }

  // The tags of the table; false for anything else.
  bool Tag(const std::string& Token, const std::string& Upper, bool& SavedFont) {
    // Point sizes for <H1> to <H6>, indexed by the digit minus one.
    static constexpr std::array<int, 6> headingSizes{48, 36, 24, 18, 12, 8};
    // Both end the line. With the line height zeroed, the next text moves one font height down.
    if (Upper == "<BR>" || Upper == "<P>") {
      FX = FStartX;
      FLineHeight = 0;
    } else if (Upper == "<BIG>") {
      SaveFont(SavedFont);
      FFont.SetSize(FFont.Size() + 2);
    } else if (Upper == "<SMALL>") {
      SaveFont(SavedFont);
      FFont.SetSize(FFont.Size() - 2);
    } else if (Upper == "<SUB>") {
      // The font is halved before the shift is measured, so the drop is one height of the smaller
      // font.
      SaveFont(SavedFont);
      FFont.SetSize(FFont.Size() / 2);
      FY += FCanvas.GetFontHeight();
    } else if (Upper == "</SUB>") {
      RestoreFont();
      FY -= FCanvas.GetFontHeight();
    } else if (Upper == "<SUPER>") {
      SaveFont(SavedFont);
      FFont.SetSize(FFont.Size() / 2);
      FY -= FCanvas.GetFontHeight() / 2;
    } else if (Upper == "</SUPER>") {
      RestoreFont();
      FY += FCanvas.GetFontHeight() / 2;
    } else if (Upper.size() == 4 && StartsWith(Upper, "<H") && Upper[2] >= '1' && Upper[2] <= '6' && Upper[3] == '>') {
      SaveFont(SavedFont);
      FFont.SetSize(headingSizes[static_cast<std::size_t>(Upper[2] - '1')]);
    } else if (Upper == "<PRE>") {
      // The font is saved first, so "</PRE>" can restore the font that the Courier New face
      // replaced.
      SaveFont(SavedFont);
      ApplyFontTag("<FONT NAME=\"COURIER NEW\">");
    } else if (Upper == "<CENTER>") {
      FCentering = true;
    } else if (Upper == "</CENTER>") {
      FCentering = false;
    } else if (Upper == "<B>" || Upper == "<BOLD>" || Upper == "<STRONG>") {
      // Style tags add one bit and push the tag. The closing tags below clear the bit but leave
      // the stack alone; only "</>" pops it.
      AddStyle(fsBold, Upper);
    } else if (Upper == "<I>") {
      AddStyle(fsItalic, Upper);
    } else if (Upper == "<U>") {
      AddStyle(fsUnderline, Upper);
    } else if (Upper == "<STRIKE>") {
      AddStyle(fsStrikeOut, Upper);
    } else if (Upper == "</B>" || Upper == "</BOLD>" || Upper == "</STRONG>") {
      FFont.SetStyle(FFont.Style() & ~static_cast<unsigned>(fsBold));
    } else if (Upper == "</I>") {
      FFont.SetStyle(FFont.Style() & ~static_cast<unsigned>(fsItalic));
    } else if (Upper == "</U>") {
      FFont.SetStyle(FFont.Style() & ~static_cast<unsigned>(fsUnderline));
    } else if (Upper == "</STRIKE>") {
      FFont.SetStyle(FFont.Style() & ~static_cast<unsigned>(fsStrikeOut));
    } else if (StartsWith(Upper, "<IMG ")) {
      Image(Token);
    } else if (StartsWith(Upper, "</FONT") || Upper == "</PRE>") {
      RestoreFont();
    } else if (StartsWith(Upper, "<FONT ")) {
      SaveFont(SavedFont);
      // The upper-cased tag is applied, so font names in it arrive in upper case.
      ApplyFontTag(Upper);
    } else if (Upper == "</>") {
      CloseLast();
    } else if (Upper == "<HR>") {
      // A 100-pixel rule from the start column is drawn only when drawing, and it leaves a gray
      // pen on the canvas. The pen then moves one font height down, in measuring too.
      FX = FStartX;
      if (FDrawing) {
        FCanvas.CanvasPen->SetStyle(psSolid);
        FCanvas.CanvasPen->SetWidth(1);
        FCanvas.CanvasPen->SetColor(clGray);
        FCanvas.Line(FX, FY, FX + 100, FY);
      }
      FY += FCanvas.GetFontHeight();
    } else {
      return false;
    }
    return true;
  }

  // "</>" closes what the tag before it opened: a saved font, else the last style tag.
  void CloseLast() {
    if (FPreviousSavedFont) {
      RestoreFont();
      return;
    }
    std::string last;
    if (!HtmlTagStack().empty()) {
      last = HtmlTagStack().back();
      HtmlTagStack().pop_back();
    }
    // Re-dispatches the popped opening tag in its closing form: "<B>" becomes "</B>".
    Token("</" + (last.empty() ? std::string() : last.substr(1)));
  }

  void AddStyle(TFontStyle Style, const std::string& Upper) {
    FFont.SetStyle(FFont.Style() | Style);
    HtmlTagStack().push_back(Upper);
  }

  // Writes the current font as a FONT tag such as "<FONT size=10 name=Arial color=0 weight=BOLD>".
  // RestoreFont later hands that tag back to ApplyFontTag.
  void SaveFont(bool& SavedFont) {
    HtmlFontStack().push_back("<FONT size=" + std::to_string(FFont.Size()) + " name=" + FFont.Name() +
                              " color=" + std::to_string(FFont.Color()) + " weight=" + StyleWords(FFont.Style()) +
                              ">");
    SavedFont = true;
  }

  // With nothing saved, the font stays as it is.
  void RestoreFont() {
    if (HtmlFontStack().empty()) return;
    const std::string description = HtmlFontStack().back();
    HtmlFontStack().pop_back();
    ApplyFontTag(description);
  }

  // Tag must be a whole "<FONT ...>" text. The first six characters and the last one are cut off
  // before parsing, and shorter texts are ignored.
  void ApplyFontTag(std::string_view Tag) {
    if (Tag.size() < 7) return;
    for (const Attribute& attribute : ParseAttributes(Tag.substr(6, Tag.size() - 7))) {
      const std::string name = UpperCase(attribute.Name);
      const std::string value = Unquoted(attribute.Value);
      if (name == "NAME" || name == "FAMILY") {
        FFont.SetName(value);
      } else if (name == "SIZE") {
        // A leading sign makes the size relative. On size 10, "+2" gives 12 and "-2" gives 8,
        // while "14" gives 14.
        const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
        FFont.SetSize((relative ? FFont.Size() : 0) + StrToInt(value));
      } else if (name == "COLOR") {
        FFont.SetColor(ColorValue(value));
      } else if (name == "WEIGHT") {
        // WEIGHT replaces the whole style instead of adding to it.
        FFont.SetStyle(Weight(value));
      } else {
        // An unknown attribute name throws, which stops the layout.
        throw Exception("Unknown field in FONT: " + attribute.Name);
      }
    }
  }

  // Takes comma-separated words in any case. Each piece, an empty one included, must be BOLD,
  // ITALIC, UNDERLINE, STRIKE or NORMAL, and NORMAL adds nothing. "bold, italic" gives both bits.
  static TFontStyles Weight(const std::string& Value) {
    const std::string upper = UpperCase(Value);
    TFontStyles style = 0;
    for (std::size_t start = 0; start <= upper.size();) {
      std::size_t comma = upper.find(',', start);
      if (comma == std::string::npos) comma = upper.size();
      const std::string word = Trim(std::string_view(upper).substr(start, comma - start));
      if (word == "BOLD")
        style |= fsBold;
      else if (word == "ITALIC")
        style |= fsItalic;
      else if (word == "UNDERLINE")
        style |= fsUnderline;
      else if (word == "STRIKE")
        style |= fsStrikeOut;
      else if (word != "NORMAL")
        throw Exception("Unknown field in FONT WEIGHT=" + upper);
      start = comma + 1;
    }
    return style;
  }

  // Plain text: entities replaced, placed on the line, drawn.
  void Segment(std::string Text) {
    Text = ReplaceAll(std::move(Text), "&lt;", "<");
    Text = ReplaceAll(std::move(Text), "&gt;", ">");
    // &amp; is decoded last, so "&amp;lt;" yields the text "&lt;" and not "<".
    Text = ReplaceAll(std::move(Text), "&amp;", "&");
    Text = ReplaceAll(std::move(Text), "&quot;", "\"");
    // A trailing line break ends the line after this text is drawn.
    const bool lineBreak = EndsWith(Text, "\r\n");
    if (lineBreak) Text.resize(Text.size() - 2);
    if (!Text.empty()) {
      const int w = FCanvas.TextWidth(Text);
      const int h = FCanvas.TextHeight(Text);
      // Centred text ignores the current column and is centred across the canvas bounds.
      if (FCentering) FX = (FCanvas.Bounds.Left + FCanvas.Bounds.Right) / 2 - w / 2;
      // The first text of a line moves down one font height. Later, smaller text on the same line
      // drops by the height difference less one and stays there: for a 16-pixel line and 10-pixel
      // text, FY grows by 5.
      if (FLineHeight == 0) {
        FLineHeight = FCanvas.GetFontHeight();
        FY += FLineHeight;
      } else if (h < FLineHeight) {
        // Smaller text sinks towards the bottom of the line.
        FY += FLineHeight - h - 1;
      }
      if (FDrawing) FCanvas.TextOut(FX, FY, Text);
      FX += w;
      // FExtent tracks the rightmost X reached and the tallest line height, never the sum of the
      // lines.
      FExtent.cx = std::max(FExtent.cx, FX);
      FLineHeight = std::max(FLineHeight, h);
      FExtent.cy = std::max(FExtent.cy, FLineHeight);
    }
    if (lineBreak) {
      FLineHeight = 0;
      FX = FStartX;
    }
  }

  // "<IMG WIDTH=w HEIGHT=h SRC=source>": the picture, or a crossed placeholder when it
  // cannot be had.
  void Image(const std::string& Token) {
    // Skips "<IMG ", then a line break right after it and the closing '>'.
    std::string_view text = std::string_view(Token).substr(5);
    if (StartsWith(text, "\r\n")) text.remove_prefix(2);
    if (EndsWith(text, ">")) text.remove_suffix(1);
    int width = 0, height = 0;
    std::string source;
    for (const Attribute& attribute : ParseAttributes(text)) {
      const std::string name = UpperCase(attribute.Name);
      if (name == "WIDTH") width = StrToInt(attribute.Value);
      if (name == "HEIGHT") height = StrToInt(attribute.Value);
      if (name == "SRC") source = attribute.Value;
    }
    source = Unquoted(Trim(source));
    if (source.empty()) return;
    const std::unique_ptr<TGraphic> graphic = LoadGraphic(source);
    // A picture that cannot be loaded is drawn as a crossed box, 40 pixels in each size not given,
    // and the column does not advance.
    if (!graphic) {
      if (FDrawing) Placeholder(width ? width : 40, height ? height : 40);
      return;
    }
    // Missing sizes come from the picture, and any difference from its own size stretches it.
    // Images advance X and Y but never enlarge FExtent.
    if (width == 0) width = graphic->Width();
    if (height == 0) height = graphic->Height();
    if (FDrawing) {
      if (width != graphic->Width() || height != graphic->Height())
        FCanvas.StretchDraw({FX, FY, FX + width, FY + height}, graphic.get());
      else
        FCanvas.Draw(FX, FY, graphic.get());
    }
    FX += width;
    FY += height;
  }

  static std::unique_ptr<TGraphic> LoadGraphic(const std::string& Source) {
    if (!GraphicFileExtension || !GraphicDownload) return nullptr;
    const std::size_t folder = Source.find_last_of("/\\:");
    const std::size_t dot = Source.rfind('.');
    const std::string extension =
        dot != std::string::npos && (folder == std::string::npos || dot > folder) ? UpperCase(Source.substr(dot)) : "";
    try {
      const TGraphicLoader loader = GraphicFileExtension(extension);
      if (!loader) return nullptr;
      std::vector<std::uint8_t> data;
      if (GraphicDownload(Source, data) != 0 || data.empty()) return nullptr;
      return loader(data);
    } catch (...) {
      // An image that cannot be had is shown as missing, never as an error.
      return nullptr;
    }
  }

  // Red frame and diagonals on white. The pen and brush stay set this way afterwards.
  void Placeholder(int Width, int Height) {
    FCanvas.CanvasPen->SetStyle(psSolid);
    FCanvas.CanvasPen->SetWidth(1);
    FCanvas.CanvasPen->SetColor(clRed);
    FCanvas.CanvasBrush->SetStyle(bsSolid);
    FCanvas.CanvasBrush->SetColor(clWhite);
    FCanvas.Rectangle(FX, FY, FX + Width, FY + Height);
    FCanvas.Line(FX, FY, FX + Width, FY + Height);
    FCanvas.Line(FX, FY + Height, FX + Width, FY);
  }

  TVodCanvas& FCanvas;
  TFont& FFont;
  // The pen position; FY is the top of the text on the current line.
  int FX, FY;
  int FStartX;
  // Height of the tallest piece on the current line. Zero means a new line has begun and the next
  // text moves down.
  int FLineHeight;
  bool FCentering = false;
  // Whether the last recognised tag saved a font.
  bool FPreviousSavedFont = false;
  bool FDrawing;
  TSize FExtent;
};

}  // namespace

void HtmlTextOut(TVodCanvas& Canvas, int X, int Y, const std::string& Text) {
  HtmlLayout(Canvas, X, Y, true).Run(Text);
}

// Measuring runs the same layout from (0, 0), so it changes the canvas font and the shared stacks
// just as drawing would.
TSize HtmlTextExtent(TVodCanvas& Canvas, const std::string& Text) {
  HtmlLayout layout(Canvas, 0, 0, false);
  layout.Run(Text);
  return layout.Extent();
}

void VodHtmlInitialization() { VodHtmlTextOut = HtmlTextOut; }

void VodHtmlFinalization() { VodHtmlTextOut = nullptr; }

namespace {

// A file-level static whose construction and destruction run the unit's start-up and shut-down.
struct VodHtmlUnit {
  VodHtmlUnit() { VodHtmlInitialization(); }
  ~VodHtmlUnit() { VodHtmlFinalization(); }
} const TheVodHtmlUnit;

}  // namespace

}  // namespace lt
