/*
 * Plays the recorder's side of a block download, driven by two calls from a line. tick sends the
 * marker byte on a 200 ms schedule while the session is Ready. receive counts each NAK, ACK or CAN
 * and moves the state machine: a NAK in Ready starts a download at frame 0, and in Sending an ACK
 * advances frame_ while a NAK sends the same frame again. Past the last page, sendEndOrFallSilent
 * sends EOT or goes Silent. sendFrame builds each frame and applies the configured faults, using
 * the per-frame sendings_ count to tell a first sending from a repeat.
 */
#include "tools/recsim/cradle_session.h"

#include <algorithm>

#include "link/serial/cradle_protocol.h"
#include "platform/text_format.h"

namespace lt::recsim {

namespace {
constexpr std::uint64_t kMarkerIntervalUs = 200'000;
constexpr std::uint8_t kNoise = 0x7E;
}  // namespace

// sendings_ holds one slot for the header plus one per page, so frameCount() is pageFrames() + 1;
// with 3 pages the frames are 0 to 3.
CradleSession::CradleSession(const Recorder& recorder, CradleFaults faults)
    : recorder_(recorder), faults_(faults), sendings_(1 + recorder.pageFrames(), 0) {}

void CradleSession::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

void CradleSession::becomeReady() {
  state_ = State::Ready;
  frame_ = 0;
}

void CradleSession::tick(std::uint64_t nowUs, LineOutput& out) {
  if (state_ != State::Ready || faults_.noMarker) return;
  // Trace: with nextMarkerUs_ at 0 and nowUs at 1,000,000, one marker goes at 0. The check below
  // then moves the schedule to 1,000,000, a second marker goes, and the next is due at 1,200,000:
  // two markers rather than six.
  while (nextMarkerUs_ <= nowUs) {
    out.send(&kMarkerByte, 1);
    ++markers_;
    nextMarkerUs_ += kMarkerIntervalUs;
    // A line left alone for long does not make up every marker it missed.
    if (nextMarkerUs_ + kMarkerIntervalUs <= nowUs) nextMarkerUs_ = nowUs;
  }
}

void CradleSession::receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) {
  switch (byte) {
    case kNak: ++naks_; break;
    case kAck: ++acks_; break;
    case kCan: ++cancels_; break;
    // Only these three bytes are counted or reach the state machine below.
    default: return;  // anything else means nothing to a recorder
  }
  switch (state_) {
    case State::Ready:
      // commandsMissed_ is never reset, so the missed commands are used up once per session
      // object, not once per download.
      if (byte == kNak && commandsMissed_ < faults_.missedCommands) {
        ++commandsMissed_;
        event("download command missed");
      } else if (byte == kNak) {
        event("download command");
        frame_ = 0;
        // Each download counts its own sendings: its first header is no repetition.
        std::fill(sendings_.begin(), sendings_.end(), 0);
        sendFrame(out);
      }
      break;
    case State::Sending:
      // A noiseOnNakFrame of -1 turns this off. With 2, every NAK while frame 2 or later is out
      // gets one noise byte and no resend, so frame_ stays where it is.
      if (byte == kNak && faults_.noiseOnNakFrame >= 0 && frame_ >= faults_.noiseOnNakFrame) {
        out.send(&kNoise, 1);
      } else if (byte == kNak) {
        event(FormatText("NAK for frame %d", frame_));
        sendFrame(out);
      } else if (byte == kAck) {
        ++frame_;
        // With 3 pages, frameCount() is 4; the ACK of frame 3 makes frame_ 4, which ends the
        // download.
        if (frame_ < frameCount()) sendFrame(out);
        else sendEndOrFallSilent(out);
      } else {
        event(FormatText("CAN at frame %d", frame_));
        becomeReady();
        // Pushing the schedule one interval ahead makes the first marker after a cancel come 200
        // ms later, not at once as the stale time would.
        nextMarkerUs_ = nowUs + kMarkerIntervalUs;
      }
      break;
    case State::EotSent:
      if (byte == kNak) {
        out.send(&kEot, 1);
      } else {
        event(byte == kAck ? "download acknowledged" : "CAN after EOT");
        state_ = State::Done;
        if (readyAgainAfterDownload) {
          becomeReady();
          nextMarkerUs_ = nowUs + kMarkerIntervalUs;
        }
      }
      break;
    case State::Done:
    case State::Silent:
    case State::HungUp: break;
  }
}

void CradleSession::sendEndOrFallSilent(LineOutput& out) {
  if (faults_.noEot) {
    event("all pages sent; no EOT");
    state_ = State::Silent;
    return;
  }
  event("EOT");
  out.send(&kEot, 1);
  state_ = State::EotSent;
}

void CradleSession::sendFrame(LineOutput& out) {
  // The count is per frame and per download, so first is true only for a frame's first sending
  // since the download began.
  const int sending = ++sendings_[static_cast<std::size_t>(frame_)];
  const bool first = sending == 1;
  auto applies = [this, first](int faultFrame) { return first && faultFrame == frame_; };

  std::vector<std::uint8_t> bytes;
  if (applies(faults_.strayFrame)) bytes.assign(static_cast<std::size_t>(faults_.strayCount), kNoise);
  // start marks where the frame proper begins, after any stray noise, so that fault offsets and
  // the sum skip the noise.
  const std::size_t start = bytes.size();
  const auto seq = static_cast<std::uint8_t>(frame_);
  const auto seqComplement = static_cast<std::uint8_t>(~seq);
  bytes.insert(bytes.end(), {applies(faults_.wrongLeadFrame) ? faults_.wrongLead : kSoh, seq, seqComplement});
  if (frame_ == 0) {
    bytes.insert(bytes.end(), recorder_.header.begin(), recorder_.header.end());
  } else {
    const auto page = recorder_.page(static_cast<std::size_t>(frame_ - 1));
    bytes.insert(bytes.end(), page.begin(), page.end());
  }
  // The sum is taken over seq, its complement and the payload that follows the three leading
  // bytes.
  std::uint8_t sum = FrameSum(seq, seqComplement, bytes.data() + start + 3, bytes.size() - start - 3);
  // Unlike the other faults, this one hits each sending up to the count. With badSums 2 and
  // badSumFrame -1, sendings 1 and 2 of every frame carry a wrong sum and the third is right.
  if (sending <= faults_.badSums && (faults_.badSumFrame < 0 || faults_.badSumFrame == frame_)) sum ^= 0x5A;
  bytes.push_back(sum);

  auto cutAt = [&bytes, start](int offset) {
    // cutAt keeps at most offset bytes of the frame; the noise before start is always kept.
    bytes.resize(start + std::min<std::size_t>(static_cast<std::size_t>(offset), bytes.size() - start));
  };
  if (applies(faults_.dropFrame)) {
    const std::size_t from = std::min(start + static_cast<std::size_t>(faults_.dropOffset), bytes.size());
    // Both ends are clamped to the frame's end, and a negative dropCount drops nothing.
    const std::size_t to = std::min(from + static_cast<std::size_t>(std::max(faults_.dropCount, 0)), bytes.size());
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
  }
  // Stall and hang-up come after the drop, so their offsets count within the already shortened
  // frame.
  if (applies(faults_.stallFrame)) {
    cutAt(faults_.stallOffset);
    out.send(bytes.data(), bytes.size());
    event(FormatText("stalled in frame %d", frame_));
    state_ = State::Silent;
    return;
  }
  if (applies(faults_.hangUpFrame)) {
    cutAt(faults_.hangUpOffset);
    out.send(bytes.data(), bytes.size());
    out.hangUp();
    event(FormatText("hung up in frame %d", frame_));
    state_ = State::HungUp;
    return;
  }
  out.send(bytes.data(), bytes.size());
  // Sending is set only when the whole frame went out; a stall or hang-up leaves its own final
  // state.
  state_ = State::Sending;
  if (frame_ == 0) event(sending == 1 ? "header sent" : "header sent again");
}

}  // namespace lt::recsim
