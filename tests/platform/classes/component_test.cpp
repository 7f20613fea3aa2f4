/*
 * Checks component ownership, two-way free notifications, the owner's insert and remove
 * notifications, the rules for sibling names, and creating classes by name through the component
 * class registry. Watcher logs each notification it gets as "insert Name" or "remove Name", and it
 * clears Peer when that peer is removed, so tests can check both the order of events and that no
 * pointer is left dangling. Counted keeps a static count of live instances, so destruction driven
 * by an owner can be counted. Tests reset that count before use because it is shared by all of
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/component.h"
#include "platform/classes/exceptions.h"

namespace lt {
namespace {

// Records what it is told and drops its reference to a removed peer.
class Watcher : public TComponent {
public:
  using TComponent::TComponent;
  TComponent* Peer = nullptr;
  std::vector<std::string> Log;

protected:
  // The base handler runs first, so its own bookkeeping is done before anything is logged.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    Log.push_back((Operation == TOperation::opInsert ? "insert " : "remove ") + AComponent->Name());
    // Clearing Peer here is what keeps the watcher from holding a dangling pointer once the target
    // is destroyed; the first free-notification test checks it.
    if (Operation == TOperation::opRemove && AComponent == Peer) Peer = nullptr;
  }
};

class Counted : public TComponent {
public:
  explicit Counted(TComponent* AOwner) : TComponent(AOwner) { ++Alive; }
  ~Counted() override { --Alive; }
  // One counter is shared by every instance and every test, so a test that counts must reset it
  // first.
  static inline int Alive = 0;
};

TEST(Component, OwnerDestroysWhatItOwnsAndOwnedCanLeaveEarly) {
  Counted::Alive = 0;
  {
    TComponent owner(nullptr);
    // The test never deletes this one: the owner's destructor does, at the end of the scope,
    // taking Alive from 1 to 0.
    new Counted(&owner);
    auto* second = new Counted(&owner);
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(second->Owner(), &owner);
    // It was inserted after the first component, so its index is 1.
    EXPECT_EQ(second->ComponentIndex(), 1);
    delete second;  // leaves the owner's list
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(Counted::Alive, 1);
  }
  EXPECT_EQ(Counted::Alive, 0);
}

TEST(Component, FreeNotificationTellsEitherSideOfTheOther) {
  Watcher watcher(nullptr);
  {
    TComponent target(nullptr);
    target.SetName("Target");
    watcher.Peer = &target;
    watcher.FreeNotification(&target);
  }
  EXPECT_EQ(watcher.Peer, nullptr);
  ASSERT_EQ(watcher.Log.size(), 1u);
  EXPECT_EQ(watcher.Log[0], "remove Target");

  // The link is two-way: the watcher going first leaves the target with no dangling entry.
  TComponent target(nullptr);
  {
    Watcher shortLived(nullptr);
    target.FreeNotification(&shortLived);
  }
  SUCCEED();  // ASan reports a use after free here if the link stayed.
}

TEST(Component, OwnerHearsInsertAndRemoveOfItsComponents) {
  Watcher owner(nullptr);
  auto* child = new TComponent(nullptr);
  child->SetName("Child");
  // The child is made with no owner and joined to one afterwards. RemoveComponent undoes this and
  // resets Owner to null, so the test must delete the child itself.
  owner.InsertComponent(child);
  owner.RemoveComponent(child);
  EXPECT_EQ(owner.Log, (std::vector<std::string>{"insert Child", "remove Child"}));
  EXPECT_EQ(child->Owner(), nullptr);
  delete child;
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblingsIgnoringCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Series1");
  // The lookup ignores case, so "SERIES1" finds "Series1".
  EXPECT_EQ(owner.FindComponent("SERIES1"), a);
  try {
    b->SetName("series1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named series1 already exists");
  }
  try {
    b->SetName("1st");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "''1st'' is not a valid component name");
  }
  a->SetName("SERIES1");  // a case change of its own name is no clash
  EXPECT_EQ(a->Name(), "SERIES1");
  // There are only two components, at indexes 0 and 1, so index 2 raises.
  EXPECT_THROW(owner.Components(2), EListError);
}

TEST(ClassRegistry, CreatesRegisteredClassesByName) {
  // The class is keyed by its name "Counted". Every call to ComponentClasses reaches the same
  // registry, so the Unregister at the end keeps this entry out of later tests.
  ComponentClasses().Register<Counted>();
  TComponent owner(nullptr);
  auto made = ComponentClasses().Create("Counted", &owner);
  EXPECT_EQ(made->ClassName(), "Counted");
  EXPECT_EQ(made->Owner(), &owner);
  // Without release, both the returned holder and the owner would destroy the component.
  made.release();  // the owner destroys it
  try {
    ComponentClasses().Create("TNoSuchClass", nullptr);
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
  }
  ComponentClasses().Unregister<Counted>();
  EXPECT_FALSE(ComponentClasses().Contains("Counted"));
}

}  // namespace
}  // namespace lt
