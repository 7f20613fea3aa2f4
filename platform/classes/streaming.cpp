/*
 * Writes component trees into a byte buffer and reads them back. Each value starts with a
 * TValueType tag byte followed by its little-endian payload; names are untagged short strings, and
 * the reader takes a vaNull tag as the end of a list. A component is its class name, its name, its
 * stored properties as name and value pairs, an end of list, its children and another end of list;
 * sub-object properties flatten into dotted names through FPropPath. ReadRootComponent reads a
 * tree twice, first into a scratch copy, so that a failed read changes nothing.
 */
#include "platform/classes/streaming.h"

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/persistent.h"
#include "platform/classes/properties.h"
#include "platform/graphics/color_names.h"
#include "platform/text_convert.h"

namespace lt {

namespace {

// The exponent bias of the 10-byte extended format: 2^0 stores exponent 16383.
constexpr int kExtendedBias = 16383;

bool IsAscii(std::string_view Text) {
  for (char c : Text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// Packs a double as eight mantissa bytes, lowest first, with an explicit integer bit, then two
// bytes of sign bit and 15-bit exponent. For 1.0, frexp gives m = 0.5 and e = 1, so the mantissa
// is 2^63 and the exponent 16383: bytes 0..6 are 0, byte 7 is 0x80, byte 8 is 0xFF and byte 9 is
// 0x3F.
std::vector<std::uint8_t> DoubleToExtended(double Value) {
  std::uint64_t mantissa = 0;
  unsigned exponent = 0;
  const bool negative = std::signbit(Value);
  if (std::isnan(Value)) {
    exponent = 0x7FFF;
    // NaN gets an all-ones exponent with the top two mantissa bits set; infinity sets only the
    // integer bit.
    mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(Value)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ULL;
  } else if (Value != 0) {
    int e = 0;
    const double m = std::frexp(std::fabs(Value), &e);  // m in [0.5, 1): the integer bit is bit 63
    mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
    exponent = static_cast<unsigned>(e - 1 + kExtendedBias);
  }
  std::vector<std::uint8_t> bytes(10);
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  // Zero leaves mantissa and exponent at 0 and keeps only the sign, so -0.0 writes byte 9 as 0x80.
  const unsigned top = exponent | (negative ? 0x8000u : 0u);
  bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
  bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return bytes;
}

double ExtendedToDouble(std::span<const std::uint8_t, 10> Bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | Bytes[static_cast<std::size_t>(i)];
  const unsigned top = Bytes[8] | (static_cast<unsigned>(Bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);
  // An all-ones exponent means infinity when the mantissa holds nothing beyond the integer bit,
  // and NaN otherwise. Any other value is mantissa × 2^(exponent − 16383 − 63), with exponent 0
  // counted as 1, so 1.0 returns as 2^63 × 2^−63. The mantissa rounds to 53 bits, and out-of-range
  // exponents become infinity or zero through ldexp.
  double value;
  if (exponent == 0x7FFF)
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  else
    value = std::ldexp(static_cast<double>(mantissa), (exponent == 0 ? 1 : exponent) - kExtendedBias - 63);
  return negative ? -value : value;
}

// ---- TWriter ----

void TWriter::WriteBytes(std::uint64_t Value, int Count) {
  for (int i = 0; i < Count; ++i) FData.push_back(static_cast<std::uint8_t>(Value >> (8 * i)));
}

void TWriter::WriteValue(TValueType Value) { FData.push_back(static_cast<std::uint8_t>(Value)); }

void TWriter::WriteInteger(std::int64_t Value) {
  // Picks the narrowest tag that holds the value: 127 takes vaInt8 and one byte, 200 takes vaInt16
  // and two, and -40000 takes vaInt32 and four.
  if (Value >= INT8_MIN && Value <= INT8_MAX) {
    WriteValue(TValueType::vaInt8);
    WriteBytes(static_cast<std::uint64_t>(Value), 1);
  } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
    WriteValue(TValueType::vaInt16);
    WriteBytes(static_cast<std::uint64_t>(Value), 2);
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValue(TValueType::vaInt32);
    WriteBytes(static_cast<std::uint64_t>(Value), 4);
  } else {
    WriteValue(TValueType::vaInt64);
    WriteBytes(static_cast<std::uint64_t>(Value), 8);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? TValueType::vaTrue : TValueType::vaFalse); }

void TWriter::WriteFloat(double Value) {
  WriteValue(TValueType::vaExtended);
  const std::vector<std::uint8_t> bytes = DoubleToExtended(Value);
  FData.insert(FData.end(), bytes.begin(), bytes.end());
}

void TWriter::WriteString(std::string_view Value) {
  // Any byte at or above 0x80 gives vaUTF8String with a four-byte length, whatever the size. ASCII
  // text takes vaString with a one-byte length up to 255 bytes, and vaLString above that; lengths
  // count bytes.
  if (!IsAscii(Value)) {
    WriteValue(TValueType::vaUTF8String);
    WriteBytes(Value.size(), 4);
  } else if (Value.size() <= 255) {
    WriteValue(TValueType::vaString);
    WriteBytes(Value.size(), 1);
  } else {
    WriteValue(TValueType::vaLString);
    WriteBytes(Value.size(), 4);
  }
  FData.insert(FData.end(), Value.begin(), Value.end());
}

void TWriter::WriteIdent(std::string_view Ident) {
  // These four identifiers, in any case, are written as bare tags, and ReadIdent returns them in
  // this spelling.
  if (SameText(Ident, "False")) return WriteValue(TValueType::vaFalse);
  if (SameText(Ident, "True")) return WriteValue(TValueType::vaTrue);
  if (SameText(Ident, "nil")) return WriteValue(TValueType::vaNil);
  if (SameText(Ident, "Null")) return WriteValue(TValueType::vaNull);
  WriteValue(TValueType::vaIdent);
  WriteStr(Ident);
}

void TWriter::WriteBinary(std::span<const std::uint8_t> Bytes) {
  WriteValue(TValueType::vaBinary);
  WriteBytes(Bytes.size(), 4);
  FData.insert(FData.end(), Bytes.begin(), Bytes.end());
}

// Untagged: one length byte, then the text. Class, component and property names and set members
// use it.
void TWriter::WriteStr(std::string_view Value) {
  // A short string holds at most 255 bytes; names are identifiers, far shorter.
  const std::size_t size = std::min<std::size_t>(Value.size(), 255);
  WriteBytes(size, 1);
  FData.insert(FData.end(), Value.begin(), Value.begin() + static_cast<std::ptrdiff_t>(size));
}

// FPropPath holds the enclosing sub-object names, so Color inside Font is written as "Font.Color".
void TWriter::WritePropName(std::string_view Name) { WriteStr(FPropPath + std::string(Name)); }

void TWriter::WriteProperty(const TPropInfo& Info) {
  // A sub-object has no value of its own. Its stored properties follow with its name and a dot
  // added to the path, to any depth, and nothing is written when it was never made.
  if (Info.Kind == TTypeKind::tkClass) {
    TPersistent* object = Info.GetObject(false);
    if (!object) return;
    const std::string saved = FPropPath;
    FPropPath += Info.Name + ".";
    WriteProperties(*object);
    FPropPath = saved;
    return;
  }
  WritePropName(Info.Name);
  switch (Info.Kind) {
    case TTypeKind::tkInteger: {
      // A value that has an identifier in Idents is written as that identifier; any other value is
      // written as a number.
      const std::int64_t value = Info.GetOrd();
      for (const auto& [ident, identValue] : Info.Idents)
        if (identValue == value) return WriteIdent(ident);
      WriteInteger(value);
      break;
    }
    case TTypeKind::tkColor: {
      const auto color = static_cast<TColor>(Info.GetOrd());
      if (auto ident = ColorToIdent(color))
        WriteIdent(*ident);
      else
        WriteInteger(color);
      break;
    }
    case TTypeKind::tkEnumeration: {
      const std::int64_t ordinal = Info.GetOrd();
      // Booleans become bare vaFalse or vaTrue tags. Any other ordinal inside EnumNames is written
      // as its identifier, and one outside as an integer.
      if (Info.IsBoolean())
        WriteBoolean(ordinal != 0);
      else if (ordinal >= 0 && ordinal < static_cast<std::int64_t>(Info.EnumNames.size()))
        WriteIdent(Info.EnumNames[static_cast<std::size_t>(ordinal)]);
      else
        WriteInteger(ordinal);
      break;
    }
    case TTypeKind::tkFloat: WriteFloat(Info.GetFloat()); break;
    case TTypeKind::tkString: WriteString(Info.GetString()); break;
    case TTypeKind::tkSet: {
      const auto bits = static_cast<std::uint64_t>(Info.GetOrd());
      WriteValue(TValueType::vaSet);
      // Writes one short string per named set bit, then an empty string. With names A, B, C and
      // bits 5 (binary 101) that is "A", "C", "". Bits from 64 up, or past the names, are not
      // written.
      for (std::size_t i = 0; i < Info.EnumNames.size() && i < 64; ++i)
        if (bits & (std::uint64_t{1} << i)) WriteStr(Info.EnumNames[i]);
      WriteStr("");
      break;
    }
    case TTypeKind::tkCollection: WriteCollection(*static_cast<TCollection*>(Info.GetObject(false))); break;
    case TTypeKind::tkComponent: WriteIdent(Info.GetString()); break;
    case TTypeKind::tkClass: break;
  }
}

void TWriter::WriteCollection(TCollection& Collection) {
  WriteValue(TValueType::vaCollection);
  // Each item is its own list of properties, and the collection ends with one more end of list.
  for (int i = 0; i < Collection.Count(); ++i) {
    WriteListBegin();
    WriteItemProperties(*Collection.Items(i));
    WriteListEnd();
  }
  WriteListEnd();
}

void TWriter::WriteComponent(TComponent& Component) {
  // The property path starts empty for each component and FRoot is kept; both are restored at the
  // end. The outermost component becomes FRoot, and every GetChildren call in the tree receives
  // it.
  const std::string savedPath = std::exchange(FPropPath, std::string());
  TComponent* const savedRoot = FRoot;
  if (!FRoot) FRoot = &Component;
  WriteStr(Component.ClassName());
  WriteStr(Component.Name());
  WriteProperties(Component);
  WriteListEnd();
  Component.GetChildren([this](TComponent* Child) { WriteComponent(*Child); }, FRoot);
  WriteListEnd();
  FRoot = savedRoot;
  FPropPath = savedPath;
}

void TWriter::WriteProperties(TPersistent& Instance) {
  const TPropList list = GetPropList(Instance);
  // An entry without an IsStored test is always written. DefineProperties then calls this writer's
  // DefineProperty once for each extra property.
  for (const TPropInfo& info : list.Items())
    if (!info.IsStored || info.IsStored()) WriteProperty(info);
  Instance.DefineProperties(*this);
}

void TWriter::WriteItemProperties(TPersistent& Item) {
  // Item properties are named from the item itself, not prefixed with the path of the sub-object
  // that holds the collection.
  const std::string saved = std::exchange(FPropPath, std::string());
  WriteProperties(Item);
  FPropPath = saved;
}

void TWriter::DefineProperty(const std::string& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  // Without data nothing is written, not even the name, so the property is simply absent from the
  // stream.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(*this);
}

// ---- TReader ----

void TReader::InvalidValue() { throw EReadError("Invalid property value"); }

std::uint64_t TReader::ReadBytes(int Count) {
  // FPosition never passes FData.size(), so the subtraction cannot wrap.
  if (FData.size() - FPosition < static_cast<std::size_t>(Count)) throw EReadError("Stream read error");
  std::uint64_t value = 0;
  for (int i = 0; i < Count; ++i) value |= static_cast<std::uint64_t>(FData[FPosition + static_cast<std::size_t>(i)]) << (8 * i);
  FPosition += static_cast<std::size_t>(Count);
  return value;
}

TValueType TReader::NextValue() const {
  if (AtEnd()) throw EReadError("Stream read error");
  const std::uint8_t value = FData[FPosition];
  // Peeks without moving; any byte above vaDouble's value is refused as a tag.
  if (value > static_cast<std::uint8_t>(TValueType::vaDouble)) InvalidValue();
  return static_cast<TValueType>(value);
}

bool TReader::EndOfList() const {
  if (AtEnd()) throw EReadError("Stream read error");
  return FData[FPosition] == static_cast<std::uint8_t>(TValueType::vaNull);
}

TValueType TReader::ReadValue() {
  const TValueType value = NextValue();
  ++FPosition;
  return value;
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) InvalidValue();
}

std::int64_t TReader::ReadInt64() {
  switch (ReadValue()) {
    // Casting to the narrow signed type sign-extends: vaInt8 with byte 0xFF gives -1, and vaInt16
    // with 0xC8 0x00 gives 200.
    case TValueType::vaInt8: return static_cast<std::int8_t>(ReadBytes(1));
    case TValueType::vaInt16: return static_cast<std::int16_t>(ReadBytes(2));
    case TValueType::vaInt32: return static_cast<std::int32_t>(ReadBytes(4));
    case TValueType::vaInt64: return static_cast<std::int64_t>(ReadBytes(8));
    default: InvalidValue();
  }
}

int TReader::ReadInteger() {
  const std::int64_t value = ReadInt64();
  if (value < INT32_MIN || value > INT32_MAX) InvalidValue();
  return static_cast<int>(value);
}

bool TReader::ReadBoolean() {
  switch (ReadValue()) {
    case TValueType::vaFalse: return false;
    case TValueType::vaTrue: return true;
    default: InvalidValue();
  }
}

double TReader::ReadFloat() {
  // Only peeks. An integer tag falls to ReadInt64, which reads the tag itself, so integers are
  // accepted as floats; the float tags are consumed here.
  switch (NextValue()) {
    case TValueType::vaExtended: {
      ++FPosition;
      if (FData.size() - FPosition < 10) throw EReadError("Stream read error");
      const double value = ExtendedToDouble(FData.subspan(FPosition).first<10>());
      FPosition += 10;
      return value;
    }
    case TValueType::vaDouble: ++FPosition; return std::bit_cast<double>(ReadBytes(8));
    case TValueType::vaSingle:
      ++FPosition;
      return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBytes(4)));
    default: return static_cast<double>(ReadInt64());
  }
}

std::string TReader::ReadString() {
  std::size_t size = 0;
  switch (ReadValue()) {
    case TValueType::vaString: size = ReadBytes(1); break;
    case TValueType::vaLString:
    case TValueType::vaUTF8String: size = ReadBytes(4); break;
    default: InvalidValue();
  }
  if (FData.size() - FPosition < size) throw EReadError("Stream read error");
  std::string text(reinterpret_cast<const char*>(FData.data() + FPosition), size);
  FPosition += size;
  return text;
}

std::string TReader::ReadStr() {
  const std::size_t size = ReadBytes(1);
  if (FData.size() - FPosition < size) throw EReadError("Stream read error");
  std::string text(reinterpret_cast<const char*>(FData.data() + FPosition), size);
  FPosition += size;
  return text;
}

std::vector<std::uint8_t> TReader::ReadBinary() {
  CheckValue(TValueType::vaBinary);
  const std::size_t size = ReadBytes(4);
  if (FData.size() - FPosition < size) throw EReadError("Stream read error");
  std::vector<std::uint8_t> bytes(FData.begin() + static_cast<std::ptrdiff_t>(FPosition),
                                  FData.begin() + static_cast<std::ptrdiff_t>(FPosition + size));
  FPosition += size;
  return bytes;
}

std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case TValueType::vaIdent: return ReadStr();
    case TValueType::vaFalse: return "False";
    case TValueType::vaTrue: return "True";
    case TValueType::vaNil: return "nil";
    case TValueType::vaNull: return "Null";
    default: InvalidValue();
  }
}

void TReader::SkipValue() {
  // Lists nest; a stream nested beyond any real form is refused rather than followed.
  if (++FSkipDepth > 256) throw EReadError("Invalid property value");
  // The guard lowers FSkipDepth on every way out, throws included, so a failed skip leaves the
  // depth where it was.
  struct Leave {
    int& Depth;
    ~Leave() { --Depth; }
  } leave{FSkipDepth};
  // The remaining bytes are checked before each jump, so a length read from the stream cannot move
  // FPosition past the end.
  auto skip = [this](std::uint64_t Count) {
    if (FData.size() - FPosition < Count) throw EReadError("Stream read error");
    FPosition += static_cast<std::size_t>(Count);
  };
  switch (ReadValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case TValueType::vaInt8: skip(1); break;
    case TValueType::vaInt16: skip(2); break;
    case TValueType::vaInt32:
    case TValueType::vaSingle: skip(4); break;
    case TValueType::vaInt64:
    case TValueType::vaDouble:
    case TValueType::vaCurrency:
    case TValueType::vaDate: skip(8); break;
    case TValueType::vaExtended: skip(10); break;
    case TValueType::vaString:
    case TValueType::vaIdent: skip(ReadBytes(1)); break;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String: skip(ReadBytes(4)); break;
    case TValueType::vaWString: skip(ReadBytes(4) * 2); break;
    case TValueType::vaSet:
      while (ReadStr() != "") {
      }
      break;
    case TValueType::vaCollection:
      while (!EndOfList()) {
        const TValueType next = NextValue();
        // Mirrors ReadCollection: an optional integer index, then one list of name and value pairs
        // per item.
        if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) ReadInteger();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      break;
  }
}

void TReader::ReadPropValue(const TPropInfo& Info) {
  switch (Info.Kind) {
    case TTypeKind::tkInteger:
      // Only a vaIdent tag is taken as an identifier, and it must appear in Idents. Anything else
      // must be an integer within int range.
      if (NextValue() == TValueType::vaIdent) {
        const std::string ident = ReadIdent();
        for (const auto& [name, value] : Info.Idents)
          if (SameText(name, ident)) return Info.SetOrd(value);
        InvalidValue();
      }
      Info.SetOrd(ReadInteger());
      break;
    case TTypeKind::tkColor:
      if (NextValue() == TValueType::vaIdent) {
        const auto color = IdentToColor(ReadIdent());
        if (!color) InvalidValue();
        Info.SetOrd(*color);
      } else {
        Info.SetOrd(ReadInteger());
      }
      break;
    case TTypeKind::tkEnumeration: {
      // The identifier's position in EnumNames, compared without regard to case, is the ordinal.
      // vaFalse and vaTrue give False and True, matching a boolean's 0 and 1.
      const std::string ident = ReadIdent();
      for (std::size_t i = 0; i < Info.EnumNames.size(); ++i) {
        if (SameText(Info.EnumNames[i], ident)) {
          Info.SetOrd(static_cast<std::int64_t>(i));
          return;
        }
      }
      InvalidValue();
    }
    case TTypeKind::tkFloat: Info.SetFloat(ReadFloat()); break;
    case TTypeKind::tkString: Info.SetString(ReadString()); break;
    case TTypeKind::tkSet: {
      CheckValue(TValueType::vaSet);
      // Starts from no bits, so the stream replaces the whole set. A name not in EnumNames, or
      // past bit 63, is refused.
      std::uint64_t bits = 0;
      for (std::string ident = ReadStr(); !ident.empty(); ident = ReadStr()) {
        std::size_t i = 0;
        while (i < Info.EnumNames.size() && !SameText(Info.EnumNames[i], ident)) ++i;
        if (i == Info.EnumNames.size() || i >= 64) InvalidValue();
        bits |= std::uint64_t{1} << i;
      }
      Info.SetOrd(static_cast<std::int64_t>(bits));
      break;
    }
    case TTypeKind::tkCollection: ReadCollection(*static_cast<TCollection*>(Info.GetObject(true))); break;
    case TTypeKind::tkComponent: {
      const std::string name = ReadIdent();
      // nil, in any case, means no reference and is handed over as the empty string.
      Info.SetString(SameText(name, "nil") ? std::string() : name);
      break;
    }
    case TTypeKind::tkClass: InvalidValue();
  }
}

void TReader::ReadCollection(TCollection& Collection) {
  CheckValue(TValueType::vaCollection);
  // The guard ends the update on every exit, so the collection reports once even when an item
  // fails. The old items are cleared, and the stream's items follow in stream order; any index is
  // read and discarded.
  Collection.BeginUpdate();
  struct End {
    TCollection& C;
    ~End() { C.EndUpdate(); }
  } end{Collection};
  Collection.Clear();
  while (!EndOfList()) {
    // An item may carry its index before its properties.
    const TValueType next = NextValue();
    if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) ReadInteger();
    ReadListBegin();
    TCollectionItem* item = Collection.Add();
    ReadProperties(*item);
    ReadListEnd();
  }
  ReadListEnd();
}

TComponent* TReader::ReadComponent(TComponent* Parent, TComponent* Owner) {
  // Components nest; a stream nested beyond any real form is refused rather than followed.
  if (FComponentDepth >= 64) InvalidValue();
  const std::string className = ReadStr();
  const std::string name = ReadStr();
  // What the stream names is outside input: a class no registry knows, or a name that is
  // no identifier or is taken, makes the stream unreadable.
  if (!ComponentClasses().Contains(className)) throw EReadError("Class " + className + " not found");
  // made holds the new component until the read succeeds, so a throw below deletes it while
  // unwinding.
  std::unique_ptr<TComponent> made = ComponentClasses().Create(className, Owner);
  TComponent* component = made.get();
  // csLoading is set before the name and properties are read, so their setters can see it; Loaded
  // clears it once the whole tree is in.
  component->SetLoading(true);
  const std::size_t firstChild = FLoaded.size();
  ++FComponentDepth;
  try {
    SetReadName(*component, name);
    component->SetParentComponent(Parent);
    ReadProperties(*component);
    ReadListEnd();
    ReadChildren(component, Owner);
  } catch (...) {
    --FComponentDepth;
    // The components read inside the half-read one go with it, innermost first.
    for (std::size_t i = firstChild; i < FLoaded.size(); ++i) delete FLoaded[i];
    FLoaded.resize(firstChild);
    throw;
  }
  --FComponentDepth;
  // Each component is pushed after its children, so FLoaded lists every component after those
  // inside it. Deleting forward from firstChild therefore goes innermost first.
  FLoaded.push_back(made.release());  // Owner owns it now
  return component;
}

// Each child gets the same Owner, while Parent is the component whose list it sits in. Ownership
// stays flat under Owner, and the parent chain follows the stream.
void TReader::ReadChildren(TComponent* Parent, TComponent* Owner) {
  while (!EndOfList()) ReadComponent(Parent, Owner);
  ReadListEnd();
}

void TReader::ReadRootComponent(TComponent& Root, TComponent* Owner) {
  // The tree is read first into a scratch root of the same class, so that a stream that
  // cannot be read leaves Root and Owner as they were.
  if (ComponentClasses().Contains(Root.ClassName())) {
    // The scratch root has no owner and owns everything the trial reads, so the trial tree is
    // destroyed with it at the end of this block.
    const std::unique_ptr<TComponent> scratch = ComponentClasses().Create(Root.ClassName(), nullptr);
    TReader trial(FData.subspan(FPosition));
    trial.FTrialRoot = &Root;
    // Without an Owner, the real read makes Root the owner of the components it reads, and the
    // trial checks names against that.
    trial.FTrialOwner = Owner ? Owner : &Root;
    trial.ReadTree(*scratch, scratch.get());
    for (TComponent* c : trial.FLoaded) c->SetLoading(false);
  }
  ReadTree(Root, Owner ? Owner : &Root);
  const std::vector<TComponent*> loaded = std::exchange(FLoaded, {});
  // Loaded runs only after the whole tree is read: root first, then each component after the ones
  // inside it. FLoaded is emptied first, so the reader keeps no pointers afterwards.
  for (TComponent* c : loaded) c->Loaded();
}

void TReader::SetReadName(TComponent& Component, const std::string& Name) {
  if (FTrialRoot && !Name.empty()) {
    // The names the real read will give must be free where it gives them: the root's
    // among its owner's other components, the others among their owner's components
    // and beside the root's name when the root is one of them.
    const TComponent* other = nullptr;
    bool taken = false;
    // FLoaded's first entry is the root of the read, so this branch handles the root's own name;
    // that name is remembered for the checks on the other components.
    if (&Component == FLoaded.front()) {
      FTrialRootName = Name;
      if (const TComponent* owner = FTrialRoot->Owner()) other = owner->FindComponent(Name);
    } else {
      other = FTrialOwner->FindComponent(Name);
      // When the stream gives the root no name, Root keeps its current one, so that name is
      // compared. Say Root is Panel1 and owned by form F, which also owns the children: a child
      // streamed as panel1 is refused, as is one named like another component F owns.
      const std::string& rootName = FTrialRootName.empty() ? FTrialRoot->Name() : FTrialRootName;
      taken = FTrialRoot->Owner() == FTrialOwner && SameText(rootName, Name);
    }
    if (taken || (other && other != FTrialRoot)) throw EReadError("A component named " + Name + " already exists");
  }
  try {
    Component.SetName(Name);
  } catch (const EComponentError& e) {
    // A bad or taken name is rethrown as EReadError with the same message, the class the other
    // stream faults here use.
    throw EReadError(e.Message());
  }
}

void TReader::ReadTree(TComponent& Root, TComponent* Owner) {
  FLoaded.clear();
  FLoaded.push_back(&Root);
  Root.SetLoading(true);
  try {
    // The class name must match Root's, ignoring case; an empty streamed name keeps Root's current
    // name.
    if (!SameText(ReadStr(), Root.ClassName())) throw EReadError("Invalid stream format");
    const std::string name = ReadStr();
    if (!name.empty()) SetReadName(Root, name);
    ReadProperties(Root);
    ReadListEnd();
    ReadChildren(&Root, Owner);
  } catch (...) {
    // The components made go again, innermost first.
    Root.SetLoading(false);
    // Root stays, because the caller owns it; only what this read made is deleted, from index 1
    // on.
    for (std::size_t i = 1; i < FLoaded.size(); ++i) delete FLoaded[i];
    FLoaded.clear();
    throw;
  }
}

void TReader::ReadProperty(TPersistent& Instance) {
  const std::string name = ReadStr();
  TPersistent* target = &Instance;
  std::string_view rest = name;
  // Each dotted prefix must be a sub-object property, created if needed. "Font.Color" walks into
  // Font and reads Color there; any other prefix makes the whole name unknown.
  for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    TPropInfo info;
    if (!GetPropInfo(*target, rest.substr(0, dot), info) || info.Kind != TTypeKind::tkClass)
      throw EReadError("Property " + name + " does not exist");
    target = info.GetObject(true);
    if (!target) throw EReadError("Property " + name + " does not exist");
    rest.remove_prefix(dot + 1);
  }
  TPropInfo info;
  if (GetPropInfo(*target, rest, info)) {
    ReadPropValue(info);
    return;
  }
  // FPropName and FPropHandled tell DefineProperty which callback to run. FPropHandled is then set
  // back to true, so DefineProperty calls outside a read do nothing.
  FPropName = rest;
  FPropHandled = false;
  target->DefineProperties(*this);
  const bool handled = FPropHandled;
  FPropHandled = true;
  if (!handled) throw EReadError("Property " + name + " does not exist");
}

void TReader::ReadProperties(TPersistent& Instance) {
  while (!EndOfList()) ReadProperty(Instance);
}

void TReader::DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc, bool) {
  // Only the first defined property whose name matches, ignoring case, is read. Its ReadData must
  // consume exactly one value, since the next item read must be a name.
  if (FPropHandled || !ReadData || !SameText(Name, FPropName)) return;
  FPropHandled = true;
  ReadData(*this);
}

std::vector<std::string> ReadStrings(TReader& Reader) {
  std::vector<std::string> lines;
  Reader.ReadListBegin();
  while (!Reader.EndOfList()) lines.push_back(Reader.ReadString());
  Reader.ReadListEnd();
  return lines;
}

void WriteStrings(TWriter& Writer, const std::vector<std::string>& Lines) {
  Writer.WriteListBegin();
  for (const std::string& line : Lines) Writer.WriteString(line);
  Writer.WriteListEnd();
}

}  // namespace lt
