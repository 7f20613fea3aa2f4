/*
 * Builds property tables from typed getters and setters. Each builder wraps them into the common
 * fields of TPropInfo, carrying integers, colours, enumerations and sets as 64-bit ordinals, and
 * derives IsStored by comparing with the default. GetPropList fills a fresh list from the object's
 * virtual GetProperties on every call. Lookup and copying match names without regard to case.
 */
#include "platform/classes/properties.h"

#include "platform/classes/collection.h"
#include "platform/classes/persistent.h"
#include "platform/text_convert.h"

namespace lt {

void TPropList::Integer(std::string Name, std::function<int()> Get, std::function<void(int)> Set, int Default) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkInteger;
  info.GetOrd = [Get] { return static_cast<std::int64_t>(Get()); };
  info.SetOrd = [Set](std::int64_t Value) { Set(static_cast<int>(Value)); };
  info.IsStored = [Get, Default] { return Get() != Default; };
  Add(std::move(info));
}

void TPropList::Color(std::string Name, std::function<TColor()> Get, std::function<void(TColor)> Set,
                      TColor Default) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkColor;
  info.GetOrd = [Get] { return static_cast<std::int64_t>(Get()); };
  info.SetOrd = [Set](std::int64_t Value) { Set(static_cast<TColor>(Value)); };
  info.IsStored = [Get, Default] { return Get() != Default; };
  Add(std::move(info));
}

void TPropList::Boolean(std::string Name, std::function<bool()> Get, std::function<void(bool)> Set, bool Default) {
  // Routed through Enumeration with the identifiers False and True, which IsBoolean recognises;
  // the ordinals are 0 and 1.
  Enumeration<bool>(std::move(Name), {"False", "True"}, std::move(Get), std::move(Set), Default);
}

void TPropList::Float(std::string Name, std::function<double()> Get, std::function<void(double)> Set,
                      double Default) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkFloat;
  info.GetFloat = Get;
  info.SetFloat = std::move(Set);
  // The comparison is exact, so a value that differs from the default only in its last bit is
  // written.
  info.IsStored = [Get, Default] { return Get() != Default; };
  Add(std::move(info));
}

void TPropList::String(std::string Name, std::function<std::string()> Get,
                       std::function<void(const std::string&)> Set, std::string Default) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkString;
  info.GetString = Get;
  info.SetString = std::move(Set);
  info.IsStored = [Get, Default] { return Get() != Default; };
  Add(std::move(info));
}

void TPropList::Object(std::string Name, std::function<TPersistent*(bool Create)> Get) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkClass;
  info.GetObject = Get;
  // A sub-object is written only once it exists, so Get(false) must not create it.
  info.IsStored = [Get] { return Get(false) != nullptr; };
  Add(std::move(info));
}

void TPropList::Set(std::string Name, std::vector<std::string> Names, std::function<unsigned()> Get,
                    std::function<void(unsigned)> Set, unsigned Default) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkSet;
  info.EnumNames = std::move(Names);
  info.GetOrd = [Get] { return static_cast<std::int64_t>(Get()); };
  info.SetOrd = [Set](std::int64_t Value) { Set(static_cast<unsigned>(Value)); };
  info.IsStored = [Get, Default] { return Get() != Default; };
  Add(std::move(info));
}

void TPropList::Collection(std::string Name, std::function<TCollection*()> Get) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkCollection;
  // Create is ignored because the collection itself is the object. Get must never return null,
  // since IsStored calls Count on the result.
  info.GetObject = [Get](bool) -> TPersistent* { return Get(); };
  info.IsStored = [Get] { return Get()->Count() > 0; };
  Add(std::move(info));
}

void TPropList::ComponentRef(std::string Name, std::function<std::string()> GetName,
                             std::function<void(const std::string&)> SetName) {
  TPropInfo info;
  info.Name = std::move(Name);
  info.Kind = TTypeKind::tkComponent;
  info.GetString = GetName;
  info.SetString = std::move(SetName);
  info.IsStored = [GetName] { return !GetName().empty(); };
  Add(std::move(info));
}

void TPropList::Add(TPropInfo Info) {
  for (TPropInfo& item : FItems)
    if (SameText(item.Name, Info.Name)) {
      // Replacement keeps the position the parent gave the property, so a child that redefines it
      // with another default still streams it where the parent did.
      item = std::move(Info);
      return;
    }
  FItems.push_back(std::move(Info));
}

void TPropList::StoredWhen(std::function<bool()> IsStored) {
  // On an empty list the call does nothing.
  if (!FItems.empty()) FItems.back().IsStored = std::move(IsStored);
}

const TPropInfo* TPropList::Find(std::string_view Name) const {
  for (const TPropInfo& info : FItems)
    if (SameText(info.Name, Name)) return &info;
  return nullptr;
}

TPropList GetPropList(TPersistent& Instance) {
  TPropList list;
  Instance.GetProperties(list);
  return list;
}

bool GetPropInfo(TPersistent& Instance, std::string_view Name, TPropInfo& Info) {
  // Info receives a copy of the entry, because the list is local to this call.
  const TPropList list = GetPropList(Instance);
  const TPropInfo* found = list.Find(Name);
  if (!found) return false;
  Info = *found;
  return true;
}

void AssignProperties(TPersistent& Source, TPersistent& Dest) {
  const TPropList from = GetPropList(Source);
  const TPropList to = GetPropList(Dest);
  for (const TPropInfo& source : from.Items()) {
    const TPropInfo* dest = to.Find(source.Name);
    // A property with the same name but another kind, such as an Integer against a Color, is
    // skipped rather than converted.
    if (!dest || dest->Kind != source.Kind) continue;
    switch (source.Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkColor:
      case TTypeKind::tkSet:
      // Ordinals are copied unchanged and identifiers are not compared, so both classes must give
      // the same ordinals the same meaning.
      case TTypeKind::tkEnumeration: dest->SetOrd(source.GetOrd()); break;
      case TTypeKind::tkFloat: dest->SetFloat(source.GetFloat()); break;
      case TTypeKind::tkString:
      case TTypeKind::tkComponent: dest->SetString(source.GetString()); break;
      case TTypeKind::tkCollection:
      case TTypeKind::tkClass:
        // A missing source sub-object leaves Dest's untouched. Otherwise Dest's is created if
        // needed and copied through its own Assign, which for a collection replaces the items.
        if (TPersistent* object = source.GetObject(false)) dest->GetObject(true)->Assign(object);
        break;
    }
  }
}

}  // namespace lt
