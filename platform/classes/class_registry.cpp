/*
 * Each registry is a function-local static, created on the first call and shared by every later
 * caller.
 */
#include "platform/classes/class_registry.h"

namespace lt {

TComponentClassRegistry& ComponentClasses() {
  static TComponentClassRegistry registry;
  return registry;
}

TCollectionItemClassRegistry& CollectionItemClasses() {
  static TCollectionItemClassRegistry registry;
  return registry;
}

}  // namespace lt
