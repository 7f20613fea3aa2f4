#pragma once
// Component streaming: objects written to and read from the binary property format of
// form resources. A property is its name (a short string, dotted below sub-objects)
// followed by one typed value; lists and collections are bracketed by markers. The
// writer writes the published properties that differ from their defaults and then
// the extra ones an object defines (DefineProperties); the reader sets them by name.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

class TCollection;
class TComponent;
class TPersistent;
struct TPropInfo;
class TReader;
class TWriter;

// The value markers, one byte each.
enum class TValueType : std::uint8_t {
  vaNull,  // end of a list
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,  // 10-byte floating point
  vaString,    // up to 255 bytes
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
  vaDouble,
};

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;

class TFiler {
public:
  virtual ~TFiler() = default;
  // An extra stream property: the writer writes it (name, then WriteData) when HasData;
  // the reader calls ReadData when the property being read has that name.
  virtual void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                              bool HasData) = 0;
};

class TWriter : public TFiler {
public:
  const std::vector<std::uint8_t>& Data() const { return FData; }

  void WriteValue(TValueType Value);
  void WriteListBegin() { WriteValue(TValueType::vaList); }
  void WriteListEnd() { WriteValue(TValueType::vaNull); }
  // In the fewest bytes that hold the value.
  void WriteInteger(std::int64_t Value);
  void WriteBoolean(bool Value);
  void WriteFloat(double Value);
  void WriteString(std::string_view Value);
  void WriteIdent(std::string_view Ident);
  // A block of bytes of its own layout (binary properties), with its 4-byte length.
  void WriteBinary(std::span<const std::uint8_t> Bytes);
  // A short string without a marker (property names, identifiers).
  void WriteStr(std::string_view Value);
  // The name with the path of the sub-object being written.
  void WritePropName(std::string_view Name);
  // The published properties that differ from their defaults, then the defined ones.
  void WriteProperties(TPersistent& Instance);
  // The properties of a collection item, named on their own rather than under the
  // path of the object that holds the collection.
  void WriteItemProperties(TPersistent& Item);
  // A collection: its marker, then one property list per item, then the end marker.
  void WriteCollection(TCollection& Collection);
  // A component with the ones inside it: class name, name, its properties and an end
  // marker, then its children (GetChildren) the same way and an end marker.
  void WriteComponent(TComponent& Component);

  void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;

private:
  void WriteBytes(std::uint64_t Value, int Count);
  void WriteProperty(const TPropInfo& Info);

  std::vector<std::uint8_t> FData;
  std::string FPropPath;
  TComponent* FRoot = nullptr;
};

// Reads from bytes the caller keeps alive. Data cut short, a value of another kind than
// asked for and unknown properties raise EReadError.
class TReader : public TFiler {
public:
  explicit TReader(std::span<const std::uint8_t> Data) : FData(Data) {}

  bool AtEnd() const { return FPosition >= FData.size(); }
  TValueType NextValue() const;
  TValueType ReadValue();
  void CheckValue(TValueType Value);
  // The end marker comes next. Only that byte is looked at: where a property name may
  // follow, its length byte is no value marker.
  bool EndOfList() const;
  void ReadListBegin() { CheckValue(TValueType::vaList); }
  void ReadListEnd() { CheckValue(TValueType::vaNull); }
  std::int64_t ReadInt64();
  // A value that does not fit 32 bits raises.
  int ReadInteger();
  bool ReadBoolean();
  // Floating-point values of every width, and integers.
  double ReadFloat();
  std::string ReadString();
  // An identifier, or the markers that stand for the identifiers False, True, nil, Null.
  std::string ReadIdent();
  std::string ReadStr();
  std::vector<std::uint8_t> ReadBinary();
  void SkipValue();
  // One property: its (dotted) name and value, set on Instance or its sub-object.
  void ReadProperty(TPersistent& Instance);
  // Properties until the end of the list (the end marker is left in the stream).
  void ReadProperties(TPersistent& Instance);
  // Replaces the items of Collection by those of the stream.
  void ReadCollection(TCollection& Collection);
  // Reads a component written by WriteComponent into Root, which must be of the class
  // written. Its children are made from their class names (ComponentClasses), owned by
  // Owner (none: by Root) and placed in their parents; every component read is Loaded
  // once the whole tree is in. A stream that cannot be read (also a class that is not
  // registered or a component name that is taken) raises EReadError; when Root's class
  // is registered, Root and Owner are then as they were, else the components made are
  // gone again but Root may hold some of the properties read.
  void ReadRootComponent(TComponent& Root, TComponent* Owner = nullptr);

  void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;

private:
  std::uint64_t ReadBytes(int Count);
  void ReadPropValue(const TPropInfo& Info);
  // Root's properties and its tree; on failure the components made are deleted.
  void ReadTree(TComponent& Root, TComponent* Owner);
  // Names a component read; a name that is no identifier or is taken raises EReadError.
  void SetReadName(TComponent& Component, const std::string& Name);
  TComponent* ReadComponent(TComponent* Parent, TComponent* Owner);
  void ReadChildren(TComponent* Parent, TComponent* Owner);
  [[noreturn]] static void InvalidValue();

  std::span<const std::uint8_t> FData;
  std::size_t FPosition = 0;
  std::string FPropName;      // the defined property being looked for
  bool FPropHandled = true;   // it was found and read
  int FSkipDepth = 0;
  int FComponentDepth = 0;
  std::vector<TComponent*> FLoaded;  // components read, in order, awaiting Loaded
  // Set on the trial read into a scratch root: the root and owner the real read will fill,
  // and the name the stream gives the root.
  const TComponent* FTrialRoot = nullptr;
  const TComponent* FTrialOwner = nullptr;
  std::string FTrialRootName;
};

// A list of texts between list markers (string lists, the lines of a text).
std::vector<std::string> ReadStrings(TReader& Reader);
void WriteStrings(TWriter& Writer, const std::vector<std::string>& Lines);

// 10-byte floating point (64-bit mantissa with its integer bit, 15-bit exponent biased
// by 16383, sign), little-endian.
std::vector<std::uint8_t> DoubleToExtended(double Value);
double ExtendedToDouble(std::span<const std::uint8_t, 10> Bytes);

}  // namespace lt
