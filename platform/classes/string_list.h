#pragma once
// The class library's list of text lines: titles and legend titles keep their lines in
// one, and registries of names (the colour palettes) are one. Each line may carry a
// value of its own (an index), 0 when it carries none. A real change calls OnChange once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/persistent.h"

namespace lt {

class TStringList : public TPersistent {
public:
  int Count() const { return static_cast<int>(FLines.size()); }
  // EListError "List index out of bounds (<index>)" outside 0..Count-1.
  const std::string& Strings(int Index) const;
  std::intptr_t Objects(int Index) const;
  const std::vector<std::string>& Lines() const { return FLines; }
  // Position of the first line equal to S, or -1.
  int IndexOf(std::string_view S) const;

  // Each returns the index of the new line.
  int Add(const std::string& S) { return AddObject(S, 0); }
  int AddObject(const std::string& S, std::intptr_t Object);
  void Delete(int Index);
  void Clear();
  // Replaces every line at once.
  void SetLines(const std::vector<std::string>& Lines);
  // Changes between BeginUpdate and EndUpdate call OnChange once, at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // From another string list: its lines and their values.
  void Assign(const TPersistent* Source) override;
  // Streams the lines as "Strings", a list of texts.
  void DefineProperties(TFiler& Filer) override;

  TNotifyEvent OnChange;

private:
  void CheckIndex(int Index) const;
  void Changed();

  std::vector<std::string> FLines;
  std::vector<std::intptr_t> FObjects;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
};

}  // namespace lt
