/*
 * Checks how PlanDecoderChannels picks a recording's channels from a header's mode flags and
 * firmware version, and what it attaches to each channel: class, epoch length, display maximum and
 * the remembered channel positions. It also checks how ChooseImageDecoder picks between the older
 * and newer decoders. Header builds the input record, and Describe flattens a plan into one string
 * so each case is compared in a single line.
 */
#include "recordings/decode/decoder_channels.h"

#include <gtest/gtest.h>

#include "recordings/decode/image_decoder.h"

namespace lt {
namespace {

// The epoch ticks (1920) and the sample count (1000) are fixed here, so in each table case only
// the mode and the firmware vary.
RecorderHeaderRecord Header(std::uint32_t mode, std::uint16_t firmware) {
  RecorderHeaderRecord h;
  h.ModeFlags = mode;
  h.FirmwareVersion = firmware;
  h.EpochTicks = 1920;
  h.SampleCount = 1000;
  return h;
}

std::string Describe(const DecoderChannelPlan& plan) {
  std::string s;
  // Writes "tag:type" pairs separated by single spaces with no leading space. A plan with no
  // channels gives "", which the table expects, for example, for mode 0x100000 at firmware 37.
  for (const DecoderChannel& c : plan.channels) s += (s.empty() ? "" : " ") + c.tag + ":" + std::to_string(c.type);
  return s;
}

TEST(DecoderChannels, ChosenByModeFlagsAndFirmware) {
  struct Case {
    std::uint32_t mode;
    std::uint16_t firmware;
    const char* channels;
  };
  // Neighbouring rows bracket firmware thresholds. For example, 0x8 gives only LIFE:50 at 320 but
  // adds LIFR:150 at 400, and 0x40000000 gives a channel at 548 but none at 547 or 1024.
  const Case cases[] = {
      {0x400000 | 0x10 | 0x1, 1900, "ZCM:8 ZCMs:8"},
      {0x1, 1900, "ZCM:8 ZCMs:8"},
      {0x1, 1887, "ZCM:8"},
      {0x8, 400, "LIFE:50 LIFR:150"},
      {0x8, 320, "LIFE:50"},
      {0x8 | 0x20000, 400, "FWLM:55 LIFE:58"},
      {0x8, 600, "LIFE:55"},
      {0x8 | 0x20000, 600, "LIFE:55 LIFR:154"},
      {0x8, 1550, "LIFE:50 LIFR:150"},
      {0x100000, 1023, "Battery:42"},
      {0x100000, 1024, "Light:15"},
      {0x100000, 37, ""},
      {0x40000000, 548, "Light :15"},
      {0x40000000, 547, ""},
      {0x40000000, 1024, ""},
      {0x1000000, 38, "Temp:43"},
      {0x1000000, 37, ""},
      {0x4, 1200, "HPIM:114 PIM:14"},
      {0x40000 | 0x2000 | 0x4000 | 0x2, 1200, "STEP:115 Event:6 USER:11 SLMK:12 STMK:21"},
      {0x20 | 0x40 | 0x80, 1200, "ANGx:202 ANWx:202 ANGz:202"},
      {0xFFFFFFFF, 2000,
       "ANGx:202 ANWx:202 ANGz:202 ZCM:8 ZCMs:8 HPIM:114 PIM:14 STEP:115 LIFE:55 LIFR:154 Event:6 Light:15 Temp:43 "
       "USER:11 SLMK:12 STMK:21"},
  };
  for (const Case& c : cases) {
    const RecorderHeaderRecord h = Header(c.mode, c.firmware);
    // The life-measure flag is derived from each case's firmware through
    // FirmwareHasLaterLifeMeasures rather than set by hand, so the table also covers that
    // function's thresholds.
    const bool later = FirmwareHasLaterLifeMeasures(c.firmware);
    // On failure the message shows the mode in hex and the firmware in decimal, matching how the
    // table writes them.
    EXPECT_EQ(Describe(PlanDecoderChannels(h, later)), c.channels) << std::hex << c.mode << std::dec << " at "
                                                                   << c.firmware;
  }
}

TEST(DecoderChannels, ClassesEpochsDisplayMaximaAndRememberedIndices) {
  RecorderHeaderRecord h = Header(0x20 | 0x1 | 0x4 | 0x40000 | 0x8 | 0x100000 | 0x1000000 | 0x4000, 1000);
  h.EpochTicks = 960;  // 30 s
  const DecoderChannelPlan plan = PlanDecoderChannels(h, true);
  ASSERT_EQ(Describe(plan), "ANGx:202 ZCM:8 HPIM:114 PIM:14 STEP:115 LIFE:55 Battery:42 Temp:43 USER:11");
  struct Expect {
    std::uint16_t cls;
    std::uint32_t epoch;
    float max;
  };
  // The maxima follow the header. HPIM and STEP get 4096000, which is the sample count 1000 times
  // 4096. ZCM and PIM get 960, the epoch ticks. ANGx and Battery keep a 32 epoch where the others
  // take 30.
  const Expect expect[] = {{1, 32, 4096}, {1, 30, 960},  {1, 30, 4096000}, {1, 30, 960}, {1, 30, 4096000},
                           {1, 30, 2500}, {2, 32, 4096}, {1, 30, 4096},    {1, 30, 10}};
  for (std::size_t i = 0; i < plan.channels.size(); ++i) {
    EXPECT_EQ(plan.channels[i].channelClass, expect[i].cls) << i;
    EXPECT_EQ(plan.channels[i].epochLength, expect[i].epoch) << i;
    EXPECT_EQ(plan.channels[i].displayMax, expect[i].max) << i;
  }
  // The remembered positions are indices into plan.channels: 2 is HPIM's place, 5 LIFE, 6 Battery
  // and 7 Temp. -1 marks a channel this plan lacks, as Light is here.
  EXPECT_EQ(plan.pim32, 2);
  EXPECT_EQ(plan.lifeMeasure, 5);
  EXPECT_EQ(plan.battery, 6);
  EXPECT_EQ(plan.temperature, 7);
  EXPECT_EQ(plan.light, -1);

  // The product of the sample count and 4096 is a 32-bit one.
  h.SampleCount = 0x80000;
  // 0x80000 × 4096 = 0x80000000 still fits in 32 bits, but 0x100000 × 4096 = 2^32 wraps to 0, so
  // the maximum becomes 0.0f.
  EXPECT_EQ(PlanDecoderChannels(h, true).channels[2].displayMax, static_cast<float>(0x80000000u));
  h.SampleCount = 0x100000;
  EXPECT_EQ(PlanDecoderChannels(h, true).channels[2].displayMax, 0.0f);
}

TEST(ImageDecoderDispatch, ByFirmwareAndModeBits) {
  struct Case {
    std::uint32_t mode;
    std::uint16_t firmware;
    ImageDecoder decoder;
  };
  // The 0x400000 bit gives Older even at firmware 2500. With 0x10 and without it, 1024 gives Newer
  // and 1023 Older, and without 0x10 (mode 0x1) the result is Older even at 2500.
  const Case cases[] = {
      {0x400000 | 0x10, 2500, ImageDecoder::Older}, {0x10, 1024, ImageDecoder::Newer},
      {0x10, 1023, ImageDecoder::Older},            {0x1, 2500, ImageDecoder::Older},
      {0x11, 65535, ImageDecoder::Newer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseImageDecoder(Header(c.mode, c.firmware)), c.decoder) << std::hex << c.mode << " " << std::dec
                                                                         << c.firmware;
}

}  // namespace
}  // namespace lt
