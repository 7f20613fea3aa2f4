/*
 * Derives class names from std::type_info. The mangled name is demangled with abi::__cxa_demangle,
 * namespaces outside template arguments are dropped, and each type's result is cached in a map
 * keyed by std::type_index. ClassName applies this to the object's dynamic type.
 */
#include "platform/classes/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lt {

namespace {

// "lt::charting::TChartPen" -> "TChartPen"; template arguments are kept whole.
std::string WithoutNamespaces(const std::string& Name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < Name.size(); ++i) {
    const char c = Name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Only a '::' outside template brackets moves the start, so "lt::TList<lt::TItem>" gives
    // "TList<lt::TItem>".
    if (depth == 0 && c == ':' && i + 1 < Name.size() && Name[i + 1] == ':') start = i + 2;
  }
  return Name.substr(start);
}

std::string Demangled(const char* Mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(Mangled, nullptr, nullptr, &status),
                                              std::free);
  // When demangling fails, the raw name is used; the demangled buffer comes from malloc, hence
  // std::free.
  return WithoutNamespaces(status == 0 && text ? text.get() : Mangled);
}

}  // namespace

std::string ClassNameOf(const std::type_info& Type) {
  // Demangling allocates; names are asked for in loops (streaming, registries).
  static std::unordered_map<std::type_index, std::string> cache;
  auto found = cache.find(Type);
  if (found == cache.end()) found = cache.emplace(Type, Demangled(Type.name())).first;
  return found->second;
}

std::string TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

}  // namespace lt
