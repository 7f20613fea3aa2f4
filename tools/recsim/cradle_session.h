#pragma once
// The recorder in its serial cradle, as the block download meets it: 'I' every 200 ms
// until a NAK, then the header frame and one frame per 512-byte page, each repeated on
// NAK and followed by the next on ACK, and EOT at the end; CAN ends the download.
// Faults can be injected to test the program's side.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/recsim/line.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {

// Frames are numbered 0 for the header and 1.. for the pages. Offsets count from the
// frame's leading SOH (0). Faults other than bad sums touch only a frame's first sending;
// sendings count per download, so a recorder that is ready again plays its faults again.
struct CradleFaults {
  bool noMarker = false;      // never sends 'I'
  int missedCommands = 0;     // the first download commands (NAKs) go unheard
  int badSums = 0;            // that many sendings of a frame carry a wrong sum
  int badSumFrame = -1;       // the frame that gets them; -1: every frame
  int dropFrame = -1;         // dropCount bytes of this frame from dropOffset on are never sent
  int dropOffset = 0;
  int dropCount = 1;
  int stallFrame = -1;        // the recorder falls silent for good after stallOffset bytes
  int stallOffset = 0;
  int hangUpFrame = -1;       // the line goes away after hangUpOffset bytes
  int hangUpOffset = 0;
  int strayFrame = -1;        // strayCount bytes of noise come before this frame's SOH
  int strayCount = 0;
  int wrongLeadFrame = -1;    // this frame leads with wrongLead instead of SOH
  std::uint8_t wrongLead = 0x02;
  int noiseOnNakFrame = -1;   // from this frame on, a NAK is answered with one noise byte
  bool noEot = false;         // after the last page the recorder falls silent
};

class CradleSession : public FrontEnd {
public:
  enum class State {
    Ready,     // sending 'I', waiting for the download command
    Sending,   // a frame is out, waiting for ACK or NAK
    EotSent,
    Done,      // the program acknowledged the end
    Silent,    // stalled or out of pages without EOT: answers nothing any more
    HungUp,
  };

  explicit CradleSession(const Recorder& recorder, CradleFaults faults = {});

  void receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) override;
  void tick(std::uint64_t nowUs, LineOutput& out) override;

  // After a download has ended (acknowledged or cancelled) the recorder is ready again.
  bool readyAgainAfterDownload = false;
  // Told of every step, for a log of the conversation.
  std::function<void(const std::string&)> onEvent;

  State state() const { return state_; }
  int frame() const { return frame_; }
  int frameCount() const { return static_cast<int>(sendings_.size()); }
  // Sendings of the frame in the download now running, or in the last one until the next begins.
  int sendings(int frame) const { return sendings_.at(static_cast<std::size_t>(frame)); }
  int markersSent() const { return markers_; }
  int naks() const { return naks_; }
  int acks() const { return acks_; }
  int cancels() const { return cancels_; }

private:
  void sendFrame(LineOutput& out);
  void sendEndOrFallSilent(LineOutput& out);
  void becomeReady();
  void event(const std::string& text);

  const Recorder& recorder_;
  CradleFaults faults_;
  State state_ = State::Ready;
  int frame_ = 0;
  std::vector<int> sendings_;  // per frame
  std::uint64_t nextMarkerUs_ = 0;
  int markers_ = 0, naks_ = 0, acks_ = 0, cancels_ = 0, commandsMissed_ = 0;
};

}  // namespace lt::recsim
