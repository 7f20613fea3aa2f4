#pragma once
// Marks when the recorder was off the wrist: drives the on-wrist detector over the
// decoded recording and rewrites its life-measure channel (type 50) as an on-wrist
// indicator, 10000.0 on the wrist and 0.0 off it.

namespace lt {

class CKVXDataManager;

inline constexpr int kOffWristDone = 1;
inline constexpr int kOffWristNoTemperatureOrZcm = -1;  // no type-43 channel or no "ZCM" channel
inline constexpr int kOffWristNoLifeMeasure = -2;       // no type-150/154 source or no type-50 channel
inline constexpr int kOffWristEpochNotInMinute = -3;    // the epoch length does not divide a minute

// 1 when done; a negative code, with the recording unchanged, otherwise.
int MarkOffWristEpochs(CKVXDataManager& recording);

}  // namespace lt
