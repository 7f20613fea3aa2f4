#pragma once
// The form text of components turned into XML: each object an element named after its
// class, each property an element with its value, lists, binary data and collections
// nested inside. Also the XML encoding of the system.

#include <iosfwd>
#include <string>

namespace lt {

// "shift_jis" on a Japanese system, else "ISO-8859-1".
std::string VodDefaultXMLEncoding();

// The XML of a form text (with an XML declaration when Declaration), indented by two
// blanks a level. EAssertionFailed "Wrong DFM format: <line>" for a line that is no
// object, property or end.
std::string FormTextToXML(const std::string& Text, bool Declaration);
// Reads all of Stream as form text and writes its XML over it from the start.
void ConvertTextToXML(std::iostream& Stream, bool Declaration);

}  // namespace lt
