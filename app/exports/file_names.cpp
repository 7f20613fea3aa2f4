/*
 * Splits on '/' only, so a backslash stays part of the name. "a/b.c.d" gives "b.c.d", then "b".
 */
#include "app/exports/file_names.h"

namespace lt {

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CutAtFirstDot(const std::string& text) { return text.substr(0, text.find('.')); }

}  // namespace lt
