#pragma once
// Class registries: create objects from their class name, as streams and stored
// settings name them ("ItemClass" of a stored filter, the class of a streamed component).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/exceptions.h"

namespace lt {

// A registry of the classes derived from Base that are constructed from Args.
// Names are class names as TObject::ClassName spells them.
template <class Base, class... Args>
class TClassRegistry {
public:
  using Factory = std::function<std::unique_ptr<Base>(Args...)>;

  // Registers T under its class name; registering a class again replaces the entry.
  template <class T>
  void Register() {
    Register(ClassNameOf(typeid(T)), [](Args... args) -> std::unique_ptr<Base> {
      return std::make_unique<T>(std::forward<Args>(args)...);
    });
  }
  void Register(std::string Name, Factory Make) { FClasses[std::move(Name)] = std::move(Make); }
  template <class T>
  void Unregister() {
    FClasses.erase(ClassNameOf(typeid(T)));
  }

  bool Contains(std::string_view Name) const { return FClasses.find(Name) != FClasses.end(); }
  // The factory of a class, or none.
  const Factory* Find(std::string_view Name) const {
    auto found = FClasses.find(Name);
    return found == FClasses.end() ? nullptr : &found->second;
  }
  // A new object of the named class; EClassNotFound "Class <name> not found" when unknown.
  std::unique_ptr<Base> Create(std::string_view Name, Args... args) const {
    const Factory* make = Find(Name);
    if (!make) throw EClassNotFound("Class " + std::string(Name) + " not found");
    return (*make)(std::forward<Args>(args)...);
  }

private:
  std::map<std::string, Factory, std::less<>> FClasses;
};

// The registry of component classes (constructed from their owner). A component made
// with an owner belongs to that owner: release the returned pointer.
using TComponentClassRegistry = TClassRegistry<TComponent, TComponent*>;
TComponentClassRegistry& ComponentClasses();

// The registry of collection item classes (constructed inside their collection), by
// which a stream names the class of each item. The item made joins the collection
// given: release the returned pointer.
using TCollectionItemClassRegistry = TClassRegistry<TCollectionItem, TCollection*>;
TCollectionItemClassRegistry& CollectionItemClasses();

template <class T>
void RegisterClass() {
  ComponentClasses().Register<T>();
}

}  // namespace lt
