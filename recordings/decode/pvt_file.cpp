#include "recordings/decode/pvt_file.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/open_file.h"
#include "platform/text_format.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/directories.h"
#include "recordings/files/written_file.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt {

ReactionTestState ReactionTest;

namespace {

// The file of this decode could not be made or written: that was said once, and the trials
// that follow are not tried again.
bool unwritable = false;

std::string PvtPath() {
  if (Directory.ProgramDirectory.empty()) return kPvtFileName;
  return (std::filesystem::path(Directory.ProgramDirectory) / kPvtFileName).string();
}

// Appends the lines to the file of the program directory when it is this user's regular
// file with no other name: a link or a second name there (which could be any file of the
// user's) is not written through.
void AppendLines(const std::string& lines) {
  ChdirProgramDir();
  if (unwritable) return;
  const std::string path = PvtPath();
  const OpenedFile file = OpenFile(path, O_WRONLY | O_CREAT | O_APPEND, FileCheck::Own);
  if (!file.ok()) {
    unwritable = true;
    const bool cannotOpen = file.refusal == FileRefusal::CannotOpen;
    return SayNotOpened(cannotOpen ? path + ": " + std::system_category().message(file.error) : path + " " + file.why);
  }
  if (!WholeWrite(file.fd.get(), lines.data(), lines.size())) {
    unwritable = true;
    SayNotWritten("Could not write " + path + ": " + std::system_category().message(errno));
  }
}

std::string Line(const std::string& text) { return text + "\r\n"; }

}  // namespace

void PvtFileCreate() {
  ReactionTest.trialCounter = 0;
  ChdirProgramDir();
  // Made anew in place of what the name held: a link of this user's is replaced, not
  // emptied through, and one of another user's is refused, with why.
  unwritable = !WriteUserFile(PvtPath(), "", TargetLink::Replace);
}

void PvtFileWriteTrialHeader() {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  SecondsToDateTime(ReactionTest.trialStart, month, day, year, hour, minute, second);
  ++ReactionTest.trialCounter;
  const PvtSettingsRecord& s = PvtSettings;
  std::string out;
  out += Line("");
  out += Line("\"PVT DATA\" ");
  out += Line("\"STUDY: \", \"" + FieldText(s.StudyName) + "\" ");
  out += Line("\"SLEEPY PRE, POST TRIAL: \",1,1");
  out += Line(FormatText("\"E. INITIALS:\", \"%3s\"", FieldText(s.ExperimenterInitials).c_str()));
  out += Line(FormatText("\"S. INITIALS:\", \"%3s\"", FieldText(s.SubjectInitials).c_str()));
  out += Line(FormatText("\"S. ID NUMBER:\", %4s ", FieldText(s.SubjectIdNumber).c_str()));
  out += Line(FormatText("\"TRIAL NUMBER:\", %i ", static_cast<int>(ReactionTest.trialCounter)));
  out += Line(FormatText("\"TRIAL DATE:\", \"%02i/%02i/%02i\"", month, day, year % 100));
  out += Line(FormatText("\"TRIAL TIME:\", \"%02i%02i\" ", hour, minute));
  out += Line(FormatText("\"ISI MIN (ms):\", %i  ", s.MinInterval * 1000));
  out += Line(FormatText("\"ISI MAX (ms):\", %i ", s.MaxInterval * 1000));
  out += Line(FormatText("\"TRIAL LENGTH (s):\", %i ", s.TrialLengthCode * 10));
  out += "\"TASK:\", \"" + std::string(1, s.Task) + "\" \r\n";
  out += "\"HAND: \",\"" + std::string(1, s.Hand) + "\" \r\n";
  out += Line(FormatText("\"PVT S/N:\", %lu", static_cast<unsigned long>(RecorderHeader.SerialNumber)));
  AppendLines(out);
}

void PvtFileWriteReaction() {
  const float milliseconds = static_cast<float>(ReactionTest.responseCount) * 0.03125f;
  AppendLines(Line(FormatText("%i,  %3.1f", static_cast<int>(ReactionTest.responseIndex), milliseconds)));
}

void PvtFileWriteTrialEnd() { AppendLines(Line("0,  0")); }

}  // namespace lt
