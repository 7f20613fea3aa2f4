/*
 * IsRunnableProgram checks that a path is a regular file this user may execute; StartProgram hands
 * the arguments as a list to QProcess::startDetached.
 */
#include "platform/program_start.h"

#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <filesystem>

namespace lt {

bool IsRunnableProgram(const std::string& program) {
  std::error_code error;
  // The error_code form keeps is_regular_file from throwing; a path that cannot be checked counts
  // as not runnable.
  return !program.empty() && std::filesystem::is_regular_file(program, error) &&
         ::access(program.c_str(), X_OK) == 0;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace lt
