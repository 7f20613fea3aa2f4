// recsim: plays a recorder in its serial cradle or in host mode, or the factory test jig,
// on a pseudo-terminal (or a recorder in infrared range), for trying the program without
// hardware. Prints the device path to open (or links it where asked).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/recorder_time.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/irda_serve.h"
#include "tools/recsim/jig_session.h"
#include "tools/recsim/pty_serve.h"
#include "tools/recsim/recorder.h"
#include "tools/recsim/serial_fault_options.h"
#include "tools/recsim/week_recorder.h"

namespace {

// Written only by the signal handler; a volatile sig_atomic_t is what a handler may write. The
// serving loops read it through their keepGoing callbacks and stop at their next pass.
volatile std::sig_atomic_t signalled = 0;

// Only raises the flag. The line is closed and the link removed by the normal return from
// ServeOnPty, not inside the handler.
void OnSignal(int) { signalled = 1; }

// Used as the sessions' onEvent callback. It flushes at once so that events show up in order even
// when stdout is a pipe.
void Print(const std::string& text) {
  std::printf("recsim: %s\n", text.c_str());
  std::fflush(stdout);
}

void Usage() {
  std::puts(
      "usage: recsim [options]\n"
      "memory (default: a recording of a week that ended 5 minutes ago):\n"
      "  The default recorder is a Micro Kinerecorder (firmware 1900, mode flags 0x8110201D)\n"
      "  worn for 7 days of one-minute epochs (10,080): zero crossings and PIM with quiet nights,\n"
      "  short awakenings, active days and peaks at meal times; the firmware's on-wrist state with\n"
      "  3 hours 10 minutes on a table on the fourth day; light following day and night; skin\n"
      "  temperature; four presses of the event button at bedtime; battery 3.10 V at the start,\n"
      "  2.95 V now; a sleep goal, so the program adds its sleep channels.\n"
      "  --firmware N        another recorder kind: firmware version (default 1900)\n"
      "  --mode N            another recorder kind: mode flags (0 gives a header without modes);\n"
      "                      the week is stored as that kind stores it\n"
      "  --start N           first epoch of the week, recorder seconds (local time since 1980)\n"
      "  --seed N            another week (default 1), or another pattern\n"
      "  --image FILE        serve the header and image of an image file (as the program saves them)\n"
      "  --pages N           instead of a week, a pseudo-random pattern of N full pages (default 8;\n"
      "                      not a recording: for trying the link)\n"
      "  --last-bytes N      and N bytes in the page after them (default 100)\n"
      "  --baud N            pace of the bytes sent, bits per second (default 115200; 0 unpaced)\n"
      "  --link PATH         make PATH a symbolic link to the device\n"
      "  --once              exit after one download (acknowledged or cancelled)\n"
      "faults (frames: 0 header, 1.. pages):\n"
      "  --no-marker         never send 'I'\n"
      "  --missed-commands N ignore the first N download commands\n"
      "  --bad-sums N[@F]    N wrong sums for every frame, or for frame F\n"
      "  --drop F:O[:N]      leave out N bytes (default 1) of frame F from byte O on\n"
      "  --stall F:O         fall silent after O bytes of frame F\n"
      "  --hang-up F:O       close the line after O bytes of frame F\n"
      "  --stray F:N         N noise bytes before frame F\n"
      "  --wrong-lead F      frame F leads with 0x02 instead of SOH\n"
      "  --noise-on-nak F    from frame F on, answer NAK with a noise byte\n"
      "  --no-eot            fall silent after the last page\n"
      "infrared (instead of the cradle):\n"
      "  --irda DIR          be a recorder in infrared range: a socket in DIR (the program's IrDA/DeviceFolder)\n"
      "  --irda-fault SPEC   no9wire | refuse:N | KIND:LETTER[:SKIP[:COUNT[:MS[:BYTES]]]]\n"
      "                      KIND split, short, late, missing or hangup; LETTER a command letter or *\n"
      "host mode (instead of the cradle; packets count from 0):\n"
      "  --host KIND         be a recorder in host mode: KIND 0 greets with 'I' (115200 baud), 1 the Wasplet\n"
      "                      kind (38400 baud unless --baud says otherwise)\n"
      "  --host-fault SPEC   no-greeting | missed-handshakes:N | dead:P | cut:P:BYTES | hang-up:P:BYTES |\n"
      "                      KIND:N[:P] with KIND nak, noise, ignore, bad-reply or lost-reply\n"
      "factory test jig (instead of a recorder):\n"
      "  --jig               be the test jig (38400 baud unless --baud says otherwise)\n"
      "  --jig-fault SPEC    silent | echo:N | no-samples | samples:BYTES\n");
}

// Base 0 accepts decimal, 0x hexadecimal or leading-0 octal. Any trailing character ends the
// program with exit code 2, so "0x10" gives 16 and "12a" exits.
unsigned long Number(const char* text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  if (!end || *end != '\0') {
    std::fprintf(stderr, "recsim: not a number: %s\n", text);
    std::exit(2);
  }
  return value;
}

// The PC's local time as recorder seconds, as the program reads it.
std::uint32_t LocalNowSeconds() {
  // Converts the platform clock's local date and time fields, so the default week is placed
  // relative to the PC's wall clock.
  const lt::LocalDateTime t = lt::clock().now();
  return lt::DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year);
}

// "F:O" into frame and offset.
void FrameAndOffset(const char* text, int& frame, int& offset) {
  // Only the first colon splits: "3:40" gives frame 3 and offset 40. A third field would reach
  // Number as "40:2" and be rejected, which is why --drop cuts its count off before calling this.
  const char* colon = std::strchr(text, ':');
  if (!colon) {
    std::fprintf(stderr, "recsim: expected FRAME:OFFSET, got %s\n", text);
    std::exit(2);
  }
  frame = static_cast<int>(Number(std::string(text, colon).c_str()));
  offset = static_cast<int>(Number(colon + 1));
}

}  // namespace

// All options are parsed first; then the recorder is built and exactly one front end is served.
// IrDA comes first when --irda is given, then the jig, then host mode, and the cradle is the
// fallback.
int main(int argc, char** argv) {
  using namespace lt::recsim;
  RecorderSpec spec;
  // Without --mode, a pattern recorder (--pages) gets the same mode flags as the default week;
  // --mode sets both.
  spec.modeFlags = kWeekModes;
  WeekRecorderSpec week;
  // pattern selects GenerateRecorder over the week. startGiven stops the start time derived from
  // the clock from overriding --start.
  bool pattern = false, startGiven = false;
  CradleFaults faults;
  IrdaOptions irda;
  HostFaults hostFaults;
  JigFaults jigFaults;
  std::string imagePath, linkPath;
  std::uint32_t baud = 115200;
  bool baudGiven = false, once = false, jig = false;
  // -1 means no host mode; any non-negative --host value selects it.
  int hostKind = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Consumes the next argument by advancing i, so the loop does not read it again as an option.
    // A missing value exits with code 2.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "recsim: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--image") imagePath = value();
    else if (arg == "--pages") {
      // Either --pages or --last-bytes switches from the week to the pattern recorder.
      spec.fullPages = static_cast<std::uint32_t>(Number(value()));
      pattern = true;
    } else if (arg == "--last-bytes") {
      spec.lastPageBytes = static_cast<std::uint16_t>(Number(value()));
      pattern = true;
    } else if (arg == "--firmware") spec.firmwareVersion = week.firmwareVersion = static_cast<std::uint16_t>(Number(value()));
    else if (arg == "--mode") spec.modeFlags = week.modeFlags = static_cast<std::uint32_t>(Number(value()));
    else if (arg == "--start") {
      // Goes into both specs, whichever of them ends up being generated.
      spec.startTime = week.recordingStart = static_cast<std::uint32_t>(Number(value()));
      startGiven = true;
    } else if (arg == "--seed") spec.seed = week.seed = static_cast<std::uint32_t>(Number(value()));
    else if (arg == "--baud") {
      // baudGiven lets the jig and host mode keep their own default rates when no --baud is given.
      baud = static_cast<std::uint32_t>(Number(value()));
      baudGiven = true;
    }
    else if (arg == "--link") linkPath = value();
    else if (arg == "--once") once = true;
    else if (arg == "--irda") irda.folder = value();
    else if (arg == "--irda-fault") {
      std::string error;
      // Parse errors from the fault parsers exit with code 2, like bad numbers.
      if (!ParseIrdaFault(value(), irda.faults, error)) {
        std::fprintf(stderr, "recsim: %s\n", error.c_str());
        return 2;
      }
    }
    else if (arg == "--host") hostKind = static_cast<int>(Number(value()));
    else if (arg == "--jig") jig = true;
    else if (arg == "--host-fault" || arg == "--jig-fault") {
      std::string error;
      // Both options share this branch; the option name picks the parser.
      const bool parsed = arg == "--host-fault" ? ParseHostFault(value(), hostFaults, error)
                                                : ParseJigFault(value(), jigFaults, error);
      if (!parsed) {
        std::fprintf(stderr, "recsim: %s\n", error.c_str());
        return 2;
      }
    }
    else if (arg == "--no-marker") faults.noMarker = true;
    else if (arg == "--no-eot") faults.noEot = true;
    else if (arg == "--missed-commands") faults.missedCommands = static_cast<int>(Number(value()));
    else if (arg == "--wrong-lead") faults.wrongLeadFrame = static_cast<int>(Number(value()));
    else if (arg == "--noise-on-nak") faults.noiseOnNakFrame = static_cast<int>(Number(value()));
    else if (arg == "--bad-sums") {
      const std::string text = value();
      const auto at = text.find('@');
      // "--bad-sums 3@2" gives 3 wrong sums on frame 2. Without '@', substr takes the whole text
      // and badSumFrame keeps its default.
      faults.badSums = static_cast<int>(Number(text.substr(0, at).c_str()));
      if (at != std::string::npos) faults.badSumFrame = static_cast<int>(Number(text.substr(at + 1).c_str()));
    } else if (arg == "--drop") {
      const std::string text = value();
      // The search for a second colon starts after the first. "2:100:5" gives frame 2, offset 100
      // and count 5, while "2:100" leaves dropCount at its default.
      const auto second = text.find(':', text.find(':') + 1);
      FrameAndOffset(text.substr(0, second).c_str(), faults.dropFrame, faults.dropOffset);
      if (second != std::string::npos) faults.dropCount = static_cast<int>(Number(text.substr(second + 1).c_str()));
    } else if (arg == "--stall") FrameAndOffset(value(), faults.stallFrame, faults.stallOffset);
    else if (arg == "--hang-up") FrameAndOffset(value(), faults.hangUpFrame, faults.hangUpOffset);
    else if (arg == "--stray") FrameAndOffset(value(), faults.strayFrame, faults.strayCount);
    else if (arg == "--help" || arg == "-h") {
      // --help exits with 0; an unknown option prints the same usage and exits with 2.
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "recsim: unknown option %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }

  // Runs after parsing, so --start counts wherever it appears. Only the week's start is derived
  // from the clock; a pattern recorder keeps spec.startTime.
  if (!startGiven) week.recordingStart = StartOfRecordingEndingBefore(LocalNowSeconds(), week.minutes);
  // A recorder is generated even with --image; a successful load replaces it completely.
  Recorder recorder = pattern ? GenerateRecorder(spec) : GenerateWeekRecorder(week);
  if (!imagePath.empty()) {
    std::string error;
    // An unreadable image exits with code 1, unlike usage errors, which exit with 2.
    if (!LoadRecorderImageFile(imagePath, recorder, error)) {
      std::fprintf(stderr, "recsim: %s\n", error.c_str());
      return 1;
    }
  }

  // The handlers are installed only once the recorder is ready, so an interrupt during generation
  // ends the program in the default way.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const auto untilSignalled = [] { return !signalled; };
  // When several modes are requested, --irda takes precedence over --jig and --host.
  if (!irda.folder.empty()) return ServeIrda(recorder, irda, once, untilSignalled);
  if (jig) {
    JigSession session(jigFaults);
    session.onEvent = Print;
    // The jig defaults to 38400 baud unless --baud was given.
    return ServeOnPty(session, baudGiven ? baud : 38400, linkPath, "test jig", untilSignalled);
  }
  if (hostKind >= 0) {
    // Kind 0 is passed as true. The host-mode state is generated from the recorder just built.
    HostSession session(recorder, GenerateHostState(recorder), hostKind == 0, hostFaults);
    session.onEvent = Print;
    // --host 1 without --baud runs at 38400, --host 0 at 115200; --baud 9600 overrides both.
    const std::uint32_t rate = baudGiven ? baud : hostKind == 0 ? 115200 : 38400;
    return ServeOnPty(session, rate, linkPath, lt::FormatText("recorder in host mode (kind %d)", hostKind),
                      untilSignalled);
  }

  // The cradle uses baud directly, so its default is 115200.
  CradleSession session(recorder, faults);
  // With --once the session does not become ready again after a download, so its state can stay at
  // Done and end the loop below.
  session.readyAgainAfterDownload = !once;
  session.onEvent = Print;
  // pageFrames counts a partial last page, so 8 full pages plus 100 bytes are announced as 9
  // pages.
  return ServeOnPty(session, baud, linkPath, lt::FormatText("recorder %zu pages", recorder.pageFrames()), [&] {
    if (signalled) return false;
    if (!once) return true;
    // One download: the far end has acknowledged the end, or cancelled, or the recorder fell silent.
    return session.state() != CradleSession::State::Done && session.cancels() == 0;
  });
}
