#pragma once
// A replaceable service: the one installed (by a test, or by the application at
// start-up), else a built-in default.

namespace lt {

template <class Service>
class ServiceSlot {
public:
  explicit ServiceSlot(Service& fallback) : fallback_(fallback) {}

  Service& get() const { return installed_ ? *installed_ : fallback_; }

  // Installs replacement (nullptr restores the default) and returns the one installed before.
  Service* install(Service* replacement) {
    Service* before = installed_;
    installed_ = replacement;
    return before;
  }

private:
  Service& fallback_;
  Service* installed_ = nullptr;
};

}  // namespace lt
