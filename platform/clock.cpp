/*
 * Supplies the program's clock: a system implementation built on std::chrono and the C time
 * functions, kept in a ServiceSlot that holds it as the default. clock() and setClock() share that
 * slot, which is built on the first call to either.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/service_slot.h"

namespace lt {

namespace {

class SystemClock : public Clock {
public:
  std::uint64_t monotonicMs() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  LocalDateTime now() override {
    using namespace std::chrono;
    const auto stamp = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(stamp);
    std::tm parts{};
    // localtime_r fills the caller's struct, so concurrent calls share no static buffer.
    localtime_r(&seconds, &parts);
    LocalDateTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    // The milliseconds come from the same stamp as the seconds, so a stamp 5123 ms past the epoch
    // gives 123.
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(stamp.time_since_epoch()).count() % 1000);
    // tm_wday counts from 0 = Sunday; adding 1 gives the 1 = Sunday numbering.
    t.dayOfWeek = parts.tm_wday + 1;
    return t;
  }

  void sleepMs(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  std::uint64_t monotonicUs() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
  }

  void sleepUs(unsigned microseconds) override {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
  }
};

ServiceSlot<Clock>& slot() {
  static SystemClock system;
  static ServiceSlot<Clock> installed(system);
  return installed;
}

}  // namespace

Clock& clock() { return slot().get(); }

Clock* setClock(Clock* replacement) { return slot().install(replacement); }

}  // namespace lt
