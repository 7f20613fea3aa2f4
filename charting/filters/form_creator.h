#pragma once
// How a filter describes its editor: one control per published property it lets the
// user change. The editor that builds the controls is not part of this program.

#include <string>

namespace lt {

class IFormCreator {
public:
  virtual ~IFormCreator() = default;
  virtual void AddCheckBox(const std::string& PropName, const std::string& Caption) = 0;
  virtual void AddColor(const std::string& PropName, const std::string& Caption) = 0;
  // A choice among the identifiers of an enumeration property.
  virtual void AddCombo(const std::string& PropName, const std::string& Caption) = 0;
  virtual void AddInteger(const std::string& PropName, const std::string& Caption, int Min, int Max) = 0;
  virtual void AddScroll(const std::string& PropName, const std::string& Caption, int Min, int Max) = 0;
};

}  // namespace lt
