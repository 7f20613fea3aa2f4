/*
 * Pins three start-up rules by example: the minutes before recording starts, the start level of
 * the rest vault for a sleep goal and a minute of the day, and which model and firmware pairs are
 * refused with which message.
 */
#include <gtest/gtest.h>

#include "link/irda/irda_init.h"

namespace lt {
namespace {

TEST(IrdaInitRules, StartDelay) {
  const std::uint32_t now = 1'000'000;
  struct Case {
    const char* what;
    int second;
    bool later;
    std::uint32_t wakeUp;
    int minutes;
  };
  // With no wake-up time, or one in the past or fewer than 3 s ahead, the delay is 3 minutes. A
  // wake-up 3 s ahead gives 0. The current second pushes an exact 600 s from 10 to 11 minutes.
  const Case cases[] = {
      {"no wake-up time", 15, false, now + 3600, 3},
      {"10 min 30 s ahead at second 15", 15, true, now + 630, 11},
      {"exactly 10 min ahead at second 0", 0, true, now + 600, 10},
      {"exactly 10 min ahead at second 1", 1, true, now + 600, 11},
      {"3 s ahead", 0, true, now + 3, 0},
      {"2 s ahead", 0, true, now + 2, 3},
      {"in the past", 0, true, now - 60, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IrdaStartDelayMinutes(now, c.second, c.later, c.wakeUp), c.minutes) << c.what;
}

TEST(IrdaInitRules, RestVaultStartLevel) {
  // Past minute 360 the level falls from 2880 by goal / (24 - goal) per minute. Here 843 is 14:00
  // plus 3 minutes, so 2880 - 0.5 x 483 = 2638.5.
  EXPECT_EQ(RestVaultStartLevel(8.0f, 843), 2638.5f);  // 14:00 and a 3-minute delay
  EXPECT_EQ(RestVaultStartLevel(8.0f, 0), 2880.0f);
  EXPECT_EQ(RestVaultStartLevel(8.0f, 359), 2880.0f);
  EXPECT_EQ(RestVaultStartLevel(8.0f, 360), 2880.0f);
  EXPECT_EQ(RestVaultStartLevel(8.0f, 1439), 2880.0f - 0.5f * 1079.0f);
  EXPECT_FLOAT_EQ(RestVaultStartLevel(7.0f, 1000), 2880.0f - 7.0f / 17.0f * 640.0f);
}

TEST(IrdaInitRules, ModelRefusalsAtTheirBoundaries) {
  const char* microAsWatch = "Micro Kinerecorder Detected.  User Selected Kinerecorder Watch.";
  const char* nanoAsWatch = "Nano Kinerecorder Detected.  User Selected Kinerecorder Watch.";
  const char* watchAsMicro = "Kinerecorder Watch Detected.  User Selected Micro Kinerecorder .";
  const char* nanoAsMicro = "Nano Kinerecorder Watch Detected.  User Selected Micro Kinerecorder .";
  const char* watchAsNano = "Kinerecorder Watch Detected.  User Selected Nano Kinerecorder .";
  struct Case {
    std::uint32_t model;
    std::uint16_t firmware;
    const char* refusal;
  };
  // Model 0 is refused above firmware 1024, and models 1 and 2 below it. From 2202 on, models 0
  // and 1 get a second refusal text and model 2 none, while model 3 at 600 is accepted.
  const Case cases[] = {
      {0, 1023, nullptr},     {0, 1024, nullptr},       {0, 1025, microAsWatch}, {0, 2201, microAsWatch},
      {0, 2202, nanoAsWatch}, {0, 65535, nanoAsWatch},  {1, 513, watchAsMicro},  {1, 1023, watchAsMicro},
      {1, 1024, nullptr},     {1, 2201, nullptr},       {1, 2202, nanoAsMicro},  {2, 1023, watchAsNano},
      {2, 1024, nullptr},     {2, 2201, nullptr},       {2, 2202, nullptr},      {3, 600, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = ModelRefusal(c.model, c.firmware);
    EXPECT_STREQ(got ? got : "(none)", c.refusal ? c.refusal : "(none)") << c.model << " " << c.firmware;
  }
}

}  // namespace
}  // namespace lt
