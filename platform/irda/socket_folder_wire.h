#pragma once
// How an infrared device in a socket folder is spoken to. Every device in range is a
// Unix-domain stream socket in the folder; each connection to it opens with one request:
//   IAS query:  'Q', class name, attribute name        (each a u8 length and the bytes)
//     reply:    u8 found (1) or not (0); when found: u8 type, u16 big-endian length, value
//               (an integer attribute as 4 bytes big-endian), and the connection ends
//   connect:    'C', u8 9-wire mode (0/1), service name (u8 length and the bytes)
//     reply:    u8 accepted (1) or refused (0); once accepted the connection carries the
//               service's bytes both ways until either side closes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/irda/irda_socket.h"

namespace lt::irdawire {

inline constexpr std::uint8_t kQuery = 'Q';
inline constexpr std::uint8_t kConnect = 'C';
inline constexpr std::uint8_t kYes = 1;
inline constexpr std::uint8_t kNo = 0;

struct Request {
  std::uint8_t kind = 0;  // kQuery or kConnect
  std::string className;  // kQuery
  std::string attributeName;
  bool nineWire = false;  // kConnect
  std::string serviceName;
};

// Names longer than 255 bytes cannot be sent: false.
bool EncodeRequest(const Request& request, std::vector<std::uint8_t>& bytes);

enum class Parse { NeedMore, Done, Bad };
// Reads a request from the start of bytes; on Done, used is its length.
Parse DecodeRequest(const std::vector<std::uint8_t>& bytes, Request& request, std::size_t& used);

// The reply to a query; nullptr when the device has no such attribute.
std::vector<std::uint8_t> EncodeQueryReply(const IasAttribute* attribute);
// On Done, found says whether the attribute was there (and then fills attribute).
Parse DecodeQueryReply(const std::vector<std::uint8_t>& bytes, bool& found, IasAttribute& attribute);

// A stable 32-bit device identifier for a socket file name.
std::uint32_t DeviceIdForName(const std::string& name);

}  // namespace lt::irdawire
