/*
 * Maps each result code of the data-file library to its fixed message text. Every failure code
 * listed in kvx_errors.h has a case. Any other value falls to the default text, and that includes
 * kKvxOk, since 0 has no case.
 */
#include "recordings/kvx/kvx_errors.h"

namespace lt {

// The return is a fresh string on each call, chosen by exact match on the code, so callers may
// keep or change it freely.
std::string KvxErrorText(int code) {
  // The blanks around some texts are part of them.
  switch (code) {
    case kKvxNotOpen: return "File not open";
    case kKvxTypeNotRecognized: return "File type not recognized";
    case kKvxVersionIncorrect: return "file database version incorrect";
    case kKvxAlreadyOpen: return "file already open ";
    case kKvxCreateError: return " file create error";
    case kKvxPositionError: return " file position error";
    case kKvxReadError: return " file read error";
    case kKvxWriteError: return " file write error";
    case kKvxFlushError: return " file flush error";
    case kKvxOpenError: return " file open error (eg missing)";
    case kKvxResetLengthError: return " file reset length error";
    case kKvxCompressionError: return " file compression/decompression error ";
    case kKvxBufferRequestFailed: return " buffer request failed";
    case kKvxAreaChecksum: return " application area checksum failure";
    case kKvxChannelHeaderChecksum: return " channel header checksum failure";
    case kKvxDataChecksum: return " data area checksum failure";
    case kKvxHeaderChecksum: return " header checksum failure";
    case kKvxAreaMissing: return " application area number missing";
    case kKvxTooManyAreas: return " maximum application area count reached";
    case kKvxDuplicateArea: return " duplicate application area number";
    case kKvxTooManyChannels: return " maximum number of channels reached";
    case kKvxDuplicateChannelName: return " duplicate channel name";
    case kKvxIllegalChannel: return " illegal channel number";
    case kKvxIllegalChannelType: return " illegal channel type ";
    case kKvxIllegalEpochs: return " illegal epoch numbers";
    case kKvxIllegalIntervals: return " illegal interval numbers";
    // Reached for 0 and for any gap between the listed codes, e.g. -13, which lies between the
    // compression code -12 and the buffer code -21.
    default: return "Unknown KVX error";
  }
}

}  // namespace lt
