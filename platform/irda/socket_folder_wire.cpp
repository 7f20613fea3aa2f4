/*
 * Turns requests and IAS query replies into bytes and back again for the socket-folder protocol,
 * and derives device identifiers from file names. The encoders write whole messages. The decoders
 * may be handed a reply or request still arriving: they answer NeedMore until enough bytes are
 * there, Bad on a kind or form that cannot be right, and Done once a whole message is read. Names
 * travel with a one-byte length, which limits each to 255 bytes.
 */
#include "platform/irda/socket_folder_wire.h"

namespace lt::irdawire {

namespace {

bool PutName(const std::string& name, std::vector<std::uint8_t>& bytes) {
  // The length must fit the single prefix byte: 255 bytes is accepted, 256 is refused.
  if (name.size() > 255) return false;
  bytes.push_back(static_cast<std::uint8_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  return true;
}

// Reads a length-prefixed name at pos; false when the bytes end first.
bool TakeName(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::string& name) {
  if (pos >= bytes.size()) return false;
  const std::size_t length = bytes[pos];
  // pos < size was checked first, so the subtraction cannot wrap. For example, {3,'a','b'} at pos
  // 0 leaves 2 bytes for a length of 3, so the answer is false.
  if (bytes.size() - pos - 1 < length) return false;
  name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 1),
              bytes.begin() + static_cast<std::ptrdiff_t>(pos + 1 + length));
  pos += 1 + length;
  return true;
}

}  // namespace

bool EncodeRequest(const Request& request, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  bytes.push_back(request.kind);
  // Any other kind writes only its kind byte and returns false.
  if (request.kind == kQuery) return PutName(request.className, bytes) && PutName(request.attributeName, bytes);
  if (request.kind == kConnect) {
    bytes.push_back(request.nineWire ? kYes : kNo);
    return PutName(request.serviceName, bytes);
  }
  return false;
}

Parse DecodeRequest(const std::vector<std::uint8_t>& bytes, Request& request, std::size_t& used) {
  // The kind is known only from the first byte, so an unknown kind is Bad as soon as it arrives. A
  // short message of a known kind stays NeedMore.
  if (bytes.empty()) return Parse::NeedMore;
  request = Request{};
  request.kind = bytes[0];
  std::size_t pos = 1;
  if (request.kind == kQuery) {
    if (!TakeName(bytes, pos, request.className) || !TakeName(bytes, pos, request.attributeName))
      return Parse::NeedMore;
  } else if (request.kind == kConnect) {
    if (pos >= bytes.size()) return Parse::NeedMore;
    // Any byte other than kNo reads as nine-wire on.
    request.nineWire = bytes[pos++] != kNo;
    if (!TakeName(bytes, pos, request.serviceName)) return Parse::NeedMore;
  } else {
    return Parse::Bad;
  }
  // Bytes after the request are left to the caller; used tells where they begin.
  used = pos;
  return Parse::Done;
}

std::vector<std::uint8_t> EncodeQueryReply(const IasAttribute* attribute) {
  if (!attribute) return {kNo};
  std::vector<std::uint8_t> value;
  if (attribute->type == kIasAttribInteger) {
    // The integer is sent as four big-endian bytes; for example, 258 gives 00 00 01 02.
    const auto v = static_cast<std::uint32_t>(attribute->integer);
    value = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v)};
  } else {
    value = attribute->bytes;
  }
  // Values longer than the u16 length field are cut to 65535 bytes rather than refused.
  if (value.size() > 0xFFFF) value.resize(0xFFFF);
  std::vector<std::uint8_t> bytes = {kYes, static_cast<std::uint8_t>(attribute->type),
                                     static_cast<std::uint8_t>(value.size() >> 8),
                                     static_cast<std::uint8_t>(value.size())};
  bytes.insert(bytes.end(), value.begin(), value.end());
  return bytes;
}

Parse DecodeQueryReply(const std::vector<std::uint8_t>& bytes, bool& found, IasAttribute& attribute) {
  if (bytes.empty()) return Parse::NeedMore;
  if (bytes[0] == kNo) {
    found = false;
    return Parse::Done;
  }
  if (bytes[0] != kYes) return Parse::Bad;
  if (bytes.size() < 4) return Parse::NeedMore;
  // For example, length bytes 0x01 and 0x02 give 258, and Done then waits for 262 bytes in all.
  // Bytes past the value are ignored.
  const std::size_t length = static_cast<std::size_t>(bytes[2]) << 8 | bytes[3];
  if (bytes.size() < 4 + length) return Parse::NeedMore;
  found = true;
  attribute = IasAttribute{};
  attribute.type = bytes[1];
  if (attribute.type == kIasAttribInteger) {
    // An integer attribute must carry exactly four bytes; any other length is Bad even when
    // complete.
    if (length != 4) return Parse::Bad;
    attribute.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[4]) << 24 |
                                                  static_cast<std::uint32_t>(bytes[5]) << 16 |
                                                  static_cast<std::uint32_t>(bytes[6]) << 8 | bytes[7]);
  } else {
    attribute.bytes.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(length));
  }
  return Parse::Done;
}

std::uint32_t DeviceIdForName(const std::string& name) {
  // FNV-1a: the same name always gives the same identifier.
  std::uint32_t hash = 2166136261u;
  // An empty name leaves the hash at its starting value.
  for (const unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace lt::irdawire
