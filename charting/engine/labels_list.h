#pragma once
// The label texts of a series' points: one optional text per point, created only when a
// point gets a label, so a series without labels keeps no list.

#include <string>
#include <vector>

namespace lt {

class TChartSeries;

class TLabelsList {
public:
  explicit TLabelsList(TChartSeries* Owner) : FOwner(Owner) {}

  int Count() const { return FCount; }
  // The label of a point; empty when it has none. Valid until the list changes.
  const std::string& GetLabel(int Index) const;
  // Replaces the label at Index (filling up with empty entries); empty text clears it.
  void SetLabel(int Index, const std::string& Text);
  // Inserts a label at Index; nothing for an empty text while the list is empty.
  void InsertLabel(int Index, const std::string& Text);
  void DeleteLabel(int Index);
  void Delete(int Start, int Quantity);
  void Exchange(int Index1, int Index2);
  // First index whose label equals Text (ignoring case unless CaseSensitive), else -1.
  int IndexOfLabel(const std::string& Text, bool CaseSensitive = true) const;
  void Assign(const TLabelsList& Other);
  void Clear();

private:
  void Changed();

  // Makes the list Count labels long, new ones empty.
  void Resize(int Count);

  TChartSeries* FOwner;
  // The first FCount are the labels (an empty text is no label). Those after them are
  // cleared texts kept for their room: a series refilled with as many labels, as a chart
  // page is, takes no new memory for them.
  std::vector<std::string> FItems;
  int FCount = 0;
};

}  // namespace lt
