/*
 * Converts form text into indented XML in one pass over its trimmed, non-blank lines. TFormXml
 * keeps two stacks: FOpen holds the elements of objects, items and collections, closed by END
 * lines, and FDotted holds elements opened for the prefixes of dotted property names, closed as
 * soon as another prefix or an object, item or end line follows. Each line goes through Line,
 * which may consume further lines of a multi-line list, and Finish closes whatever is still open.
 */
#include "charting/utils/form_xml.h"

#include <QLocale>

#include <iostream>
#include <sstream>
#include <vector>

#include "charting/engine/chart_exceptions.h"
#include "platform/text_convert.h"

namespace lt {

namespace {

// Text made only of blanks, tabs and line ends gives an empty string.
std::string Trim(const std::string& Text) {
  const std::size_t first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(" \t\r\n") - first + 1);
}

// Apostrophes are left as they are, since every attribute is written in double quotes.
std::string Escape(const std::string& Text) {
  std::string out;
  for (char c : Text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The word must be followed by a blank, so "OBJECTS x" and a bare "OBJECT" do not match.
bool StartsWithWord(const std::string& Line, const std::string& Word) {
  return Line.size() > Word.size() && SameText(Line.substr(0, Word.size()), Word) && Line[Word.size()] == ' ';
}

class TFormXml {
public:
  explicit TFormXml(bool Declaration) {
    if (Declaration) Write("<?xml version=\"1.0\" encoding=\"" + VodDefaultXMLEncoding() + "\"?>");
  }

  void Line(const std::vector<std::string>& Lines, std::size_t& Index) {
    const std::string line = Lines[Index];
    if (StartsWithWord(line, "OBJECT")) {
      CloseDotted();
      // The six characters of OBJECT are cut off; "Chart1: TChart" opens <TChart Name="Chart1">,
      // and a text without colon serves as both tag and name.
      const std::string rest = Trim(line.substr(6));
      const std::size_t colon = rest.find(':');
      if (colon == std::string::npos) {
        Open(rest, "<" + rest + ">");
      } else {
        const std::string cls = Trim(rest.substr(colon + 1));
        Open(cls, "<" + cls + " Name=\"" + Escape(Trim(rest.substr(0, colon))) + "\">");
      }
    } else if (SameText(line, "END") || SameText(line, "END>")) {
      CloseDotted();
      if (FOpen.empty()) Wrong(line);
      Close();
      if (line.size() == 4) {  // the end of the last item closes its collection too
        if (FOpen.empty()) Wrong(line);
        Close();
      }
    } else if (SameText(line, "ITEM") && !FOpen.empty()) {
      CloseDotted();
      Open("item", "<item>");
    } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      Property(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), Lines, Index);
    } else {
      Wrong(line);
    }
  }

  std::string Finish() {
    CloseDotted();
    while (!FOpen.empty()) Close();
    return FOut;
  }

private:
  [[noreturn]] static void Wrong(const std::string& Line) { throw EAssertionFailed("Wrong DFM format: " + Line); }

  void Write(const std::string& Text) {
    // Indents two blanks for each open element of either stack.
    FOut += std::string(2 * (FOpen.size() + FDotted.size()), ' ') + Text + "\n";
  }
  void Open(const std::string& Name, const std::string& Tag) {
    Write(Tag);
    FOpen.push_back(Name);
  }
  void Close() {
    const std::string name = FOpen.back();
    FOpen.pop_back();
    Write("</" + name + ">");
  }
  void CloseDotted(std::size_t Keep = 0) {
    while (FDotted.size() > Keep) {
      const std::string name = FDotted.back();
      FDotted.pop_back();
      Write("</" + name + ">");
    }
  }

  // Opens the elements of a dotted name's parts but the last; returns the last.
  std::string OpenDotted(const std::string& Name) {
    std::vector<std::string> parts;
    std::stringstream split(Name);
    for (std::string part; std::getline(split, part, '.');) parts.push_back(part);
    const std::string last = parts.back();
    parts.pop_back();
    std::size_t common = 0;
    while (common < parts.size() && common < FDotted.size() && parts[common] == FDotted[common]) ++common;
    CloseDotted(common);
    for (std::size_t i = common; i < parts.size(); ++i) {
      Write("<" + parts[i] + ">");
      FDotted.push_back(parts[i]);
    }
    return last;
  }

  void Property(const std::string& Name, const std::string& Value, const std::vector<std::string>& Lines,
                std::size_t& Index) {
    const std::string name = OpenDotted(Name);
    if (Value == "<>") {
      Write("<" + name + " value=\"\"/>");
    } else if (Value == "<") {
      // The collection goes onto FOpen, so the END> after its last item closes it.
      Open(name, "<" + name + ">");
    } else if (!Value.empty() && (Value[0] == '(' || Value[0] == '{')) {
      const char closer = Value[0] == '(' ? ')' : '}';
      Write("<" + name + ">");
      FDotted.push_back(name);  // indents the items; closed right below
      std::string item = Trim(Value.substr(1));
      bool done = !item.empty() && item.back() == closer;
      if (done) item.pop_back();
      if (!Trim(item).empty()) Write("<String value=\"" + Escape(Trim(item)) + "\"/>");
      // Continuation lines are read until one ends in the closer; Index is left on that line and
      // the caller's loop steps past it.
      while (!done && ++Index < Lines.size()) {
        item = Lines[Index];
        done = !item.empty() && item.back() == closer;
        if (done) item.pop_back();
        if (!Trim(item).empty()) Write("<String value=\"" + Escape(Trim(item)) + "\"/>");
      }
      FDotted.pop_back();
      Write("</" + name + ">");
    } else {
      Write("<" + name + " value=\"" + Escape(Value) + "\"/>");
    }
  }

  std::string FOut;
  std::vector<std::string> FOpen;
  std::vector<std::string> FDotted;
};

}  // namespace

std::string VodDefaultXMLEncoding() {
  return QLocale::system().language() == QLocale::Japanese ? "shift_jis" : "ISO-8859-1";
}

std::string FormTextToXML(const std::string& Text, bool Declaration) {
  std::vector<std::string> lines;
  std::stringstream in(Text);
  for (std::string line; std::getline(in, line);)
    if (std::string trimmed = Trim(line); !trimmed.empty()) lines.push_back(trimmed);
  TFormXml xml(Declaration);
  for (std::size_t i = 0; i < lines.size(); ++i) xml.Line(lines, i);
  return xml.Finish();
}

void ConvertTextToXML(std::iostream& Stream, bool Declaration) {
  Stream.seekg(0);
  const std::string text{std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
  const std::string xml = FormTextToXML(text, Declaration);
  // Reading to the end sets the stream's end-of-file and fail bits; clearing them lets seekp and
  // write take effect.
  Stream.clear();
  Stream.seekp(0);
  Stream.write(xml.data(), static_cast<std::streamsize>(xml.size()));
}

}  // namespace lt
