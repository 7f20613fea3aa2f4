/*
 * Parses a stored hash of four '$'-separated fields, checks the scheme, the salt and key sizes and
 * the iteration bound, then derives PBKDF2-HMAC-SHA256 from the typed code with the stored salt
 * and count and compares that with the stored key. Parse serves both public functions:
 * AccessCodeHashFault keeps only its fault text, and AccessCodeMatches only its hash.
 */
#include "app/access/access_code.h"

#include <QByteArray>
#include <QList>
#include <QPasswordDigestor>
#include <optional>

#include "platform/text_format.h"

namespace lt {

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr qsizetype kMinSaltBytes = 8;
constexpr qsizetype kMaxSaltBytes = 64;
constexpr qsizetype kKeyBytes = 32;

struct CodeHash {
  int iterations;
  QByteArray salt;
  QByteArray key;
};

// Strict hex check: QByteArray::fromHex skips characters it cannot read, so a malformed field
// could otherwise decode to fewer bytes without complaint.
std::optional<QByteArray> FromHex(const QByteArray& hex) {
  // An odd count of digits cannot be whole bytes.
  if (hex.size() % 2 != 0) return std::nullopt;
  for (const char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return std::nullopt;
  return QByteArray::fromHex(hex);
}

// The hash, or nothing (and why in fault).
std::optional<CodeHash> Parse(const std::string& stored, std::string& fault) {
  // Set first so that every early return carries the generic reason. Only the iteration bound gets
  // a message of its own, and success clears the text.
  fault = "holds no code hash";
  const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
  if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
  bool number = false;
  // toInt fails on text that is no number and on numbers beyond int. That failure is caught below
  // together with the salt checks.
  const int iterations = parts[1].toInt(&number);
  const std::optional<QByteArray> salt = FromHex(parts[2]);
  const std::optional<QByteArray> key = FromHex(parts[3]);
  // The salt is 8 to 64 bytes, so 16 to 128 hex digits. The key must be exactly 32 bytes, the
  // length derived below.
  if (!number || !salt || salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes) return std::nullopt;
  if (!key || key->size() != kKeyBytes) return std::nullopt;
  // Checked last, so a string that is malformed in any other way never gets the iteration message.
  // The message quotes the numbers, never the stored text.
  if (iterations < kMinAccessCodeIterations || iterations > kMaxAccessCodeIterations) {
    fault = FormatText("holds a code hash of %d iterations, outside %d to %d,", iterations, kMinAccessCodeIterations,
                       kMaxAccessCodeIterations);
    return std::nullopt;
  }
  fault.clear();
  return CodeHash{iterations, *salt, *key};
}

// Takes as long whatever the bytes, so the time taken tells nothing of where they differ.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  // Only lengths can end the comparison early; here both sides are 32 bytes.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string AccessCodeHashFault(const std::string& stored) {
  std::string fault;
  Parse(stored, fault);
  return fault;
}

bool AccessCodeMatches(const std::string& code, const std::string& stored) {
  std::string fault;
  const std::optional<CodeHash> hash = Parse(stored, fault);
  if (!hash) return false;
  const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray::fromStdString(code),
                                                            hash->salt, hash->iterations, kKeyBytes);
  return SameBytes(key, hash->key);
}

}  // namespace lt
