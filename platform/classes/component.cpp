/*
 * Maintains an ownership tree of named components and a two-way list of components to tell on
 * destruction. An owner's FComponents and each child's FOwner change together in Insert and
 * Remove; InsertComponent and RemoveComponent add the name check and a Notification, which
 * Notification passes down the owned subtree. FreeNotification records each pair in both
 * FFreeNotifies lists. Whichever component is destroyed first notifies the other and removes the
 * link on both sides.
 */
#include "platform/classes/component.h"

#include <algorithm>
#include <cctype>

#include "platform/classes/exceptions.h"
#include "platform/text_convert.h"

namespace lt {

bool IsValidIdent(std::string_view Text) {
  if (Text.empty()) return false;
  // The unsigned char casts keep std::isalpha and std::isdigit defined for bytes above 0x7F.
  auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  if (!alpha(Text.front())) return false;
  return std::all_of(Text.begin(), Text.end(),
                     [&](char c) { return alpha(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Each notified component removes its link to this one, so take them from the back.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->DropFreeLink(this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  // The owner's Notification passes this removal on to the components it owns before Remove cuts
  // the link.
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FComponents;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // Unnamed components are never found, even though several may share the empty name.
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::SetName(const std::string& NewName) {
  // Only an exact match returns here; a change of case alone goes on to ValidateRename, which lets
  // it through.
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("''" + NewName + "'' is not a valid component name");
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) const {
  // Empty names and case-only renames are never clashes. Renaming Button1 to Label1 while another
  // Label1 exists finds that other component and throws.
  if (NewName.empty() || SameText(CurName, NewName)) return;
  TComponent* other = FindComponent(NewName);
  if (other && other != AComponent) throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  // An empty current name keeps ValidateRename's same-text shortcut from applying, so the name is
  // checked against every component already here.
  ValidateRename(AComponent, std::string(), AComponent->FName);
  Insert(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, TOperation::opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  std::erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    // Remove clears the child's FOwner first, so its destructor does not call back into
    // RemoveComponent.
    Remove(last);
    delete last;
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Both sides list each other; AddFreeLink ignores a pair already listed, so repeated calls leave
  // one link.
  AddFreeLink(AComponent);
  AComponent->AddFreeLink(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  DropFreeLink(AComponent);
  AComponent->DropFreeLink(this);
}

void TComponent::AddFreeLink(TComponent* AComponent) {
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
}

void TComponent::DropFreeLink(TComponent* AComponent) { std::erase(FFreeNotifies, AComponent); }

void TComponent::SetLoading(bool Value) {
  if (Value)
    FComponentState |= csLoading;
  else
    FComponentState &= ~static_cast<unsigned>(csLoading);
}

void TComponent::Destroying() { FComponentState |= csDestroying; }

void TComponent::Loaded() { SetLoading(false); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Any opRemove ends the free-notification link with AComponent on both sides, so this component
  // is not told about it again.
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // A copy: a notified component may destroy or move siblings.
  const std::vector<TComponent*> owned = FComponents;
  // Children that an earlier call removed from FComponents meanwhile are skipped.
  for (TComponent* c : owned)
    if (std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
      c->Notification(AComponent, Operation);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TComponent::SetParentComponent(TComponent*) {}

}  // namespace lt
