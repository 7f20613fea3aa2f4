#pragma once
// Text with a small set of HTML-like tags: bold, italic, underline and strike-out,
// sizes, fonts and colours, line breaks, sub- and superscript, centring, horizontal
// rules and images. Each piece of plain text is drawn with the canvas's plain TextOut,
// so tags are never read twice. Tags change the canvas font and pen for good; styles
// and fonts saved by one text and not closed stay on two process-wide stacks for the
// next.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/exceptions.h"
#include "platform/graphics/types.h"

namespace lt {

class TVodCanvas;
class TGraphic;

// A "<" with no ">" after it.
class HtmlParserException : public Exception {
public:
  using Exception::Exception;
};

// Draws Text with its top-left at (X, Y).
void HtmlTextOut(TVodCanvas& Canvas, int X, int Y, const std::string& Text);
// The width and height the same layout takes from (0, 0), drawing nothing. The height
// is that of the tallest line, not the sum of the lines.
TSize HtmlTextExtent(TVodCanvas& Canvas, const std::string& Text);

// The style tags opened ("<B>", "<I>" ...) and the fonts saved, shared by every call.
std::vector<std::string>& HtmlTagStack();
std::vector<std::string>& HtmlFontStack();

// How an image tag reaches its picture; unset unless the host installs them. The first
// names, by the upper-cased extension of the source with its dot (".PNG"), the loader
// of that kind of graphic (none: not an image); the second fills Data from the source
// and answers 0 on success.
using TGraphicLoader = std::function<std::unique_ptr<TGraphic>(const std::vector<std::uint8_t>& Data)>;
inline std::function<TGraphicLoader(const std::string& Extension)> GraphicFileExtension;
inline std::function<int(const std::string& Source, std::vector<std::uint8_t>& Data)> GraphicDownload;

// Start-up hands the canvas's tagged text to HtmlTextOut; shut-down takes it back. Start-up
// runs once before main when this unit is linked into the program.
void VodHtmlInitialization();
void VodHtmlFinalization();

}  // namespace lt
