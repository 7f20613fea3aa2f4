#include "charting/utils/text_fields.h"

#include <utility>

namespace lt {

// Set by the unit's start-up, which may run before this file's dynamic initialisation: a
// view is constant-initialised by every compiler, where a std::string is not by all.
constinit std::string_view VodFieldsSeparator;

namespace {

// Sets the global separator for the duration of one call.
class SeparatorScope {
public:
  explicit SeparatorScope(std::string_view Separator) : FOld(std::exchange(VodFieldsSeparator, Separator)) {}
  ~SeparatorScope() { VodFieldsSeparator = FOld; }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
  std::string_view FOld;
};

}  // namespace

int VodNumFields(const std::string& St) {
  if (St.empty()) return 0;
  if (VodFieldsSeparator.empty()) return 1;
  int count = 1;
  for (std::size_t at = St.find(VodFieldsSeparator); at != std::string::npos;
       at = St.find(VodFieldsSeparator, at + VodFieldsSeparator.size()))
    ++count;
  return count;
}

int VodNumFields(const std::string& St, const std::string& Separator) {
  SeparatorScope scope(Separator);
  return VodNumFields(St);
}

std::string VodExtractField(const std::string& St, int Index) {
  if (St.empty() || Index < 1) return {};
  std::size_t start = 0;
  for (; VodFieldsSeparator.size() > 0; --Index) {
    const std::size_t at = St.find(VodFieldsSeparator, start);
    if (at == std::string::npos) break;
    if (Index == 1) return St.substr(start, at - start);
    start = at + VodFieldsSeparator.size();
  }
  return St.substr(start);
}

std::string VodExtractField(const std::string& St, int Index, const std::string& Separator) {
  SeparatorScope scope(Separator);
  return VodExtractField(St, Index);
}

std::string ReplaceChar(const std::string& Text, char OldChar, char NewChar) {
  std::string result;
  result.reserve(Text.size());
  for (char c : Text) {
    if (c != OldChar) result += c;
    else if (NewChar != 0) result += NewChar;
  }
  return result;
}

}  // namespace lt
