// Streaming of component trees, collections, sets, component references and string
// lists: what is written reads back into new components of the registered classes, and
// malformed streams are refused without leaving half-read components behind.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"
#include "platform/classes/string_list.h"
#include "support/stream_bytes.h"

namespace lt {
namespace {

using test::Bytes;

// A collection item with one integer property, default 0, so the second, untouched item reads back
// with Size 0.
class TItem : public TCollectionItem {
public:
  using TCollectionItem::TCollectionItem;
  int Size = 0;
  void GetProperties(TPropList& List) override {
    List.Integer("Size", [this] { return Size; }, [this](int v) { Size = v; }, 0);
  }
};

// A part inside a box: it names its box as its parent and may point at a sibling.
class TPart : public TComponent {
public:
  using TComponent::TComponent;
  // A bit set over the three style names in order: stBold is 1, stItalic 2 and stWide 4.
  unsigned Styles = 0;
  std::string LinkName;
  TComponent* Parent = nullptr;
  int LoadedCalls = 0;
  void GetProperties(TPropList& List) override {
    List.Set("Styles", {"stBold", "stItalic", "stWide"}, [this] { return Styles; }, [this](unsigned v) { Styles = v; },
             0);
    // The link is streamed by the other component's name, so after reading it holds the string,
    // not a pointer.
    List.ComponentRef("Link", [this] { return LinkName; }, [this](const std::string& v) { LinkName = v; });
  }
  // Reporting a parent makes the writer stream each part as a child of its box, and the reader
  // hand the box back through SetParentComponent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return Parent; }
  void SetParentComponent(TComponent* Value) override;
  // Counts calls so the tests can check Loaded runs exactly once per part after reading ends.
  void Loaded() override {
    TComponent::Loaded();
    ++LoadedCalls;
  }
};

class TBox : public TComponent {
public:
  // The collection is given a factory so items read from a stream are created as TItem.
  explicit TBox(TComponent* AOwner) : TComponent(AOwner), Items([](TCollection* C) { return new TItem(C); }) {}
  TCollection Items;
  TStringList Lines;
  std::vector<TPart*> Parts;
  void GetProperties(TPropList& List) override {
    List.Collection("Items", [this] { return &Items; });
    List.Object("Lines", [this](bool) -> TPersistent* { return &Lines; });
    // Lines is written only while it holds at least one line.
    List.StoredWhen([this] { return Lines.Count() > 0; });
  }
  // The writer learns the box's children from here, so a part is written only if
  // SetParentComponent has added it to Parts.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override {
    for (TPart* part : Parts) Proc(part);
  }
};

// Adding the part to its box's list is what lets a written box include its parts and a read box
// get them back.
void TPart::SetParentComponent(TComponent* Value) {
  Parent = Value;
  if (auto* box = dynamic_cast<TBox*>(Value)) box->Parts.push_back(this);
}

class ComponentStreaming : public ::testing::Test {
protected:
  // The reader creates children by class name, so both classes must be registered. TearDown
  // removes them again so other tests see the registry unchanged.
  void SetUp() override {
    RegisterClass<TPart>();
    RegisterClass<TBox>();
  }
  void TearDown() override {
    ComponentClasses().Unregister<TPart>();
    ComponentClasses().Unregister<TBox>();
  }

  static Bytes Write(TComponent& Root) {
    TWriter writer;
    writer.WriteComponent(Root);
    return writer.Data();
  }
};

TEST_F(ComponentStreaming, ATreeWithCollectionSetsReferencesAndLinesReadsBack) {
  TComponent form(nullptr);
  TBox box(&form);
  box.SetName("Box1");
  static_cast<TItem*>(box.Items.Add())->Size = 3;
  box.Items.Add();
  box.Lines.SetLines({"one", "two"});
  auto* a = new TPart(&form);
  a->SetName("PartA");
  a->SetParentComponent(&box);
  // Styles 1 | 4 is stBold and stWide, which reads back as 5.
  a->Styles = 1 | 4;
  auto* b = new TPart(&form);
  b->SetName("PartB");
  b->SetParentComponent(&box);
  b->LinkName = "PartA";
  const Bytes data = Write(box);

  TComponent other(nullptr);
  TBox back(&other);
  TReader reader(data);
  // The parts are created owned by other, the owner passed to the reader, while the box itself is
  // filled in place.
  reader.ReadRootComponent(back, &other);
  EXPECT_EQ(back.Name(), "Box1");
  ASSERT_EQ(back.Items.Count(), 2);
  EXPECT_EQ(static_cast<TItem*>(back.Items.Items(0))->Size, 3);
  EXPECT_EQ(static_cast<TItem*>(back.Items.Items(1))->Size, 0);
  EXPECT_EQ(back.Lines.Lines(), (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(back.Parts.size(), 2u);
  EXPECT_EQ(back.Parts[0]->Name(), "PartA");
  EXPECT_EQ(back.Parts[0]->Owner(), &other);
  EXPECT_EQ(back.Parts[0]->Styles, 5u);
  EXPECT_EQ(back.Parts[1]->LinkName, "PartA");
  for (TPart* part : back.Parts) {
    EXPECT_EQ(part->LoadedCalls, 1);
    EXPECT_FALSE(part->HasState(csLoading));
  }
  EXPECT_FALSE(back.HasState(csLoading));
  // The whole stream must be consumed, so nothing trails the root component.
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(ComponentStreaming, MalformedTreesAreRefusedAndLeaveNothingBehind) {
  TComponent form(nullptr);
  TBox box(&form);
  auto* part = new TPart(&form);
  part->SetName("PartA");
  part->SetParentComponent(&box);
  const Bytes good = Write(box);

  struct Case {
    const char* what;
    Bytes data;
  };
  // Three bytes short of the end, so the stream stops inside the final markers.
  Bytes cut(good.begin(), good.end() - 3);
  Bytes unknownClass = good;
  // The child's class name "TPart" becomes "TPary", which no registry knows.
  const auto at = std::search(unknownClass.begin(), unknownClass.end(), std::begin("TPart"), std::end("TPart") - 1);
  ASSERT_NE(at, unknownClass.end());
  at[4] = 'y';
  // A hand-built stream that names a set value, "stNone", which is not among the part's three
  // style names.
  Bytes badSet = test::Cat({test::Str("TBox"), test::Str(""), {0x00}, test::Str("TPart"), test::Str("P"),
                            test::Str("Styles"), {0x0B}, test::Str("stNone"), test::Str(""), {0x00, 0x00, 0x00}});
  // The stream's root class is TPart while the component being read into is a TBox.
  Bytes otherRoot = test::Cat({test::Str("TPart"), test::Str(""), {0x00, 0x00}});
  for (const Case& c : {Case{"cut short", cut}, Case{"unknown class", unknownClass}, Case{"bad set", badSet},
                        Case{"another root class", otherRoot}}) {
    TComponent owner(nullptr);
    TBox back(&owner);
    TReader reader(c.data);
    EXPECT_THROW(reader.ReadRootComponent(back, &owner), Exception) << c.what;
    // Whatever fails, no half-read part stays among the owner's components, and the box leaves the
    // loading state.
    EXPECT_EQ(owner.ComponentCount(), 1) << c.what;  // only the box itself
    EXPECT_FALSE(back.HasState(csLoading)) << c.what;
  }
}

TEST_F(ComponentStreaming, NamesTakenWhereTheReadWouldGiveThemAreRefusedBeforeAnythingChanges) {
  TComponent form(nullptr);
  TBox box(&form);
  box.SetName("Box1");
  box.Items.Add();
  auto* part = new TPart(&form);
  part->SetName("PartA");
  part->SetParentComponent(&box);
  const Bytes data = Write(box);

  struct Case {
    const char* what;
    const char* taken;  // the name another component of the owner has
  };
  // The reader must find the clash before anything is applied. The box's name, its collection and
  // its part list therefore stay as they were, and the owner keeps just the holder and the box.
  for (const Case& c : {Case{"a child's name", "PartA"}, Case{"the root's name", "Box1"}}) {
    TComponent owner(nullptr);
    TPart holder(&owner);
    holder.SetName(c.taken);
    TBox back(&owner);
    TReader reader(data);
    EXPECT_THROW(reader.ReadRootComponent(back, &owner), EReadError) << c.what;
    EXPECT_EQ(owner.ComponentCount(), 2) << c.what;
    EXPECT_EQ(back.Name(), "") << c.what;
    EXPECT_EQ(back.Items.Count(), 0) << c.what;
    EXPECT_TRUE(back.Parts.empty()) << c.what;
  }
}

}  // namespace
}  // namespace lt
