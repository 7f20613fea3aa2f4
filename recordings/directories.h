#pragma once
// The program directory and the data directory. Files are opened by bare name after the
// right directory was made current: settings, logs, "DD.txt" and temporary files live in
// the program directory; recordings, images and exports in the data directory, where the
// file dialogs also start.

#include <string>

namespace lt {

inline constexpr const char* kDataDirFileName = "DD.txt";

struct TDirectory {
  std::string ProgramDirectory;  // the current directory at start-up, not the executable's folder
  std::string DataDirectory;     // folder of the last file chosen in a file dialog
};

extern TDirectory Directory;

// Program directory := current directory; tells the local settings where they live; then
// LoadDataDir.
void InitDirectories();
// A failed change leaves the current directory as it was.
void ChdirProgramDir();
void ChdirDataDir();
// Data directory := current directory; then SaveDataDir.
void SetDataDirFromCwd();
// Data directory := folder of a file chosen in a file dialog (the dialog does not change
// the current directory); then SaveDataDir.
void SetDataDirFromCwd(const std::string& chosenFile);
// Replaces "DD.txt" of the program directory with the data directory; the program directory
// stays current. False when the file keeps what it held.
bool SaveDataDir();
// Reads the data directory from "DD.txt" of the program directory. A missing file makes
// the program directory the data directory (and writes the file); a remembered folder
// that no longer exists falls back to the program directory for this run, and so does a
// file that another user may have written (one line says why, file_notes.h).
void LoadDataDir();

// Removes what runs that ended (killed, crashed) left behind: temporaries in the program
// directory, the data directory and the system's folder for temporary files, and working
// folders and copies of the settings in the latter. Those of a running program are never touched. The number removed.
int RemoveLeftoversOfEndedRuns();

}  // namespace lt
