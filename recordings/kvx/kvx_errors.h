#pragma once
// Result codes of the data-file library: 0 for success, a negative code for each
// kind of failure, each with its fixed text.

#include <string>

namespace lt {

inline constexpr int kKvxOk = 0;
inline constexpr int kKvxNotOpen = -1;
inline constexpr int kKvxTypeNotRecognized = -2;
inline constexpr int kKvxVersionIncorrect = -3;
inline constexpr int kKvxAlreadyOpen = -4;
inline constexpr int kKvxCreateError = -5;
inline constexpr int kKvxPositionError = -6;
inline constexpr int kKvxReadError = -7;
inline constexpr int kKvxWriteError = -8;
inline constexpr int kKvxFlushError = -9;
inline constexpr int kKvxOpenError = -10;
inline constexpr int kKvxResetLengthError = -11;
inline constexpr int kKvxCompressionError = -12;
inline constexpr int kKvxBufferRequestFailed = -21;
inline constexpr int kKvxAreaChecksum = -31;
inline constexpr int kKvxChannelHeaderChecksum = -32;
inline constexpr int kKvxDataChecksum = -33;
inline constexpr int kKvxHeaderChecksum = -34;
inline constexpr int kKvxAreaMissing = -41;
inline constexpr int kKvxTooManyAreas = -42;
inline constexpr int kKvxDuplicateArea = -43;
inline constexpr int kKvxTooManyChannels = -51;
inline constexpr int kKvxDuplicateChannelName = -52;
inline constexpr int kKvxIllegalChannel = -53;
inline constexpr int kKvxIllegalChannelType = -54;
inline constexpr int kKvxIllegalEpochs = -61;
inline constexpr int kKvxIllegalIntervals = -62;

// The text shown for a code; "Unknown KVX error" for any code not listed.
std::string KvxErrorText(int code);

}  // namespace lt
