#pragma once
// Published properties: the named values of an object that component streaming writes
// and reads, and that other objects can reach by name (a colour button linked to a
// colour property). A class lists them in GetProperties, parent first; each entry reads
// and writes through the object's own accessors, so setters keep their side effects.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/colors.h"

namespace lt {

class TCollection;
class TPersistent;

enum class TTypeKind {
  tkInteger,
  tkColor,        // an integer that streams as a colour identifier where it has one
  tkEnumeration,  // booleans too (identifiers "False", "True")
  tkFloat,
  tkString,
  tkClass,        // an owned sub-object whose own properties stream under "Name."
  tkSet,          // a set of enumeration identifiers, as bits of the ordinal
  tkCollection,   // an owned collection whose items stream one property list each
  tkComponent,    // a reference to another component, streamed by its name
};

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  // The identifiers of an enumeration by ordinal.
  std::vector<std::string> EnumNames;
  // Integers that stream as identifiers where they have one (cursors), by value.
  std::vector<std::pair<std::string, std::int64_t>> Idents;
  // Integers, colours and enumerations (and booleans as 0 and 1).
  std::function<std::int64_t()> GetOrd;
  std::function<void(std::int64_t)> SetOrd;
  std::function<double()> GetFloat;
  std::function<void(double)> SetFloat;
  std::function<std::string()> GetString;
  std::function<void(const std::string&)> SetString;
  // The sub-object; with Create false none when it was not made yet (nothing to write).
  // For a collection property the collection itself.
  std::function<TPersistent*(bool Create)> GetObject;
  // Whether the value differs from the default and is therefore written.
  std::function<bool()> IsStored;

  bool IsBoolean() const { return Kind == TTypeKind::tkEnumeration && EnumNames.size() == 2 && EnumNames[0] == "False"; }
};

class TPropList {
public:
  void Integer(std::string Name, std::function<int()> Get, std::function<void(int)> Set, int Default);
  void Color(std::string Name, std::function<TColor()> Get, std::function<void(TColor)> Set, TColor Default);
  void Boolean(std::string Name, std::function<bool()> Get, std::function<void(bool)> Set, bool Default);
  void Float(std::string Name, std::function<double()> Get, std::function<void(double)> Set, double Default);
  void String(std::string Name, std::function<std::string()> Get, std::function<void(const std::string&)> Set,
              std::string Default);
  void Object(std::string Name, std::function<TPersistent*(bool Create)> Get);
  // A set whose bit i stands for Names[i].
  void Set(std::string Name, std::vector<std::string> Names, std::function<unsigned()> Get,
           std::function<void(unsigned)> Set, unsigned Default);
  // An owned collection, written when it holds items.
  void Collection(std::string Name, std::function<TCollection*()> Get);
  // A reference to another component by its name ("" for none), written when set. The
  // reader hands the name over; the owner resolves it once the whole stream is read.
  void ComponentRef(std::string Name, std::function<std::string()> GetName,
                    std::function<void(const std::string&)> SetName);
  // Replaces the stored test of the property added last.
  void StoredWhen(std::function<bool()> IsStored);
  // The property added last is read from streams but never written.
  void ReadOnly() { StoredWhen([] { return false; }); }
  // An enumeration whose ordinals index Names.
  template <class E>
  void Enumeration(std::string Name, std::vector<std::string> Names, std::function<E()> Get,
                   std::function<void(E)> Set, E Default) {
    TPropInfo info;
    info.Name = std::move(Name);
    info.Kind = TTypeKind::tkEnumeration;
    info.EnumNames = std::move(Names);
    info.GetOrd = [Get] { return static_cast<std::int64_t>(Get()); };
    info.SetOrd = [Set](std::int64_t Value) { Set(static_cast<E>(Value)); };
    info.IsStored = [Get, Default] { return Get() != Default; };
    Add(std::move(info));
  }

  // A property of a name already listed replaces it in its place (a class publishing
  // its parent's property with another default).
  void Add(TPropInfo Info);
  // The property of that name (case ignored), or none.
  const TPropInfo* Find(std::string_view Name) const;
  const std::vector<TPropInfo>& Items() const { return FItems; }

private:
  std::vector<TPropInfo> FItems;
};

// The published properties of Instance.
TPropList GetPropList(TPersistent& Instance);
// The published property Name of Instance; false when it has none of that name.
bool GetPropInfo(TPersistent& Instance, std::string_view Name, TPropInfo& Info);
// Copies every published property of Source that Dest has by the same name and kind
// (sub-objects through their Assign); Source is only read.
void AssignProperties(TPersistent& Source, TPersistent& Dest);

}  // namespace lt
