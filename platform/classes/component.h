#pragma once
// Components: named objects in an ownership tree. An owner destroys the components it
// owns; a component told of another's destruction (FreeNotification) drops its
// references in Notification.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/text_convert.h"  // SameText, the rule of names

namespace lt {

enum class TOperation { opInsert, opRemove };

// Bits of TComponent::ComponentState.
enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,     // properties are being read from a stream
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,  // the destructor has begun
  csDesigning = 1u << 4,
  csUpdating = 1u << 5,
};
using TComponentState = unsigned;

class TComponent : public TPersistent {
public:
  // The new component joins AOwner's components (none: the caller owns it).
  explicit TComponent(TComponent* AOwner);
  // Marks the component as destroying, tells every component that asked for it
  // (FreeNotification), destroys the owned components and leaves the owner.
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override { return FOwner; }

  const std::string& Name() const { return FName; }
  // Raises EComponentError "''<name>'' is not a valid component name" for a name that is
  // not an identifier and "A component named <name> already exists" for a name another
  // component of the same owner has (names compare without regard to case).
  virtual void SetName(const std::string& NewName);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  // Position among the owner's components; -1 without an owner.
  int ComponentIndex() const;
  // The owned component with that name (case ignored), or none.
  TComponent* FindComponent(std::string_view AName) const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Destroys every owned component, last first.
  void DestroyComponents();

  // Asks that this component is told (Notification opRemove) when AComponent is
  // destroyed, and the other way round.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  bool HasState(TComponentStateFlag Flag) const { return (FComponentState & Flag) != 0; }
  void SetLoading(bool Value);
  // Sets csDestroying. A derived destructor calls it first when the code it runs
  // must see the component as being destroyed; the base destructor calls it too.
  void Destroying();
  // Called once all properties were read from a stream; clears csLoading.
  virtual void Loaded();

  // The component tree as streams hold it: the components written inside this one
  // (Proc is called with each, in order), and the component a streamed child sits in.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  // Places the component inside Value as the reader found it there.
  virtual void SetParentComponent(TComponent* Value);

  long long Tag = 0;

protected:
  // AComponent was inserted into or removed from the owner tree, or (opRemove) is
  // being destroyed. AComponent may already be partly destroyed: compare it by
  // identity only. The base passes the notification on to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) const;
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void AddFreeLink(TComponent* AComponent);
  void DropFreeLink(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState = 0;
};

// Identifier rule of component names: a letter or '_' followed by letters, digits, '_'.
bool IsValidIdent(std::string_view Text);

}  // namespace lt
