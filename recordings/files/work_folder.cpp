/*
 * Ties the private working folder to its name prefix, and lets the start-up sweep tell its folders
 * apart by the two working-file names.
 */
#include "recordings/files/work_folder.h"

#include <string_view>

namespace lt {

namespace {

constexpr std::string_view kFolderPrefix = "lumatrack-";

// Only these two exact names count as working files.
bool IsWorkingFileName(const std::string& name) { return name == kDataWorkingFile || name == kHeadersWorkingFile; }

}  // namespace

PrivateWorkFolder::PrivateWorkFolder() : folder_(kFolderPrefix) {}

// Uses the same prefix the constructor gives new folders.
int RemoveEndedWorkFolders() { return RemoveEndedPrivateFolders(kFolderPrefix, IsWorkingFileName); }

}  // namespace lt
