#pragma once
// Push buttons that draw a symbol at their right side through a chart canvas; the
// colour button's symbol is a swatch of a colour, its own or that of a colour property
// of another object, which a click lets the user change in the colour dialog.

#include <QPushButton>

#include <functional>
#include <optional>
#include <string>

#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/graphics/types.h"

namespace lt {

class TVodCanvas;

class TVodButton : public QPushButton, public TComponent {
public:
  // 75 x 25.
  explicit TVodButton(TComponent* AOwner);
  ~TVodButton() override;

  // Links the button to the published property PropName of Instance (an empty name or
  // one Instance does not have: none). The instance must outlive the link; linking to
  // no instance drops it.
  void LinkProperty(TPersistent* Instance, const std::string& PropName);
  TPersistent* LinkedInstance() const { return FInstance; }

  // From (Width - 19, Height - 3 q) to (Width - 6, Height - q), q = Height div 4.
  TRect SymbolRectangle() const;
  // Draws the symbol; nothing here.
  virtual void DrawSymbol(TVodCanvas& Canvas);

  TNotifyEvent OnClick;

protected:
  // The button was clicked: fires OnClick.
  virtual void Click();
  void paintEvent(QPaintEvent* Event) override;

  std::optional<TPropInfo> FProperty;

private:
  TPersistent* FInstance = nullptr;
};

class TButtonColor : public TVodButton {
public:
  using TVodButton::TVodButton;

  // The query's colour when set; else the linked property's value (system colours
  // resolved); else the colour held.
  TColor GetSymbolColor() const;
  // Into the linked property, else the colour held.
  void SetSymbolColor(TColor Color);
  // A swatch in the symbol colour; none for clNone; without an outline when disabled.
  void DrawSymbol(TVodCanvas& Canvas) override;

  // Supplies the colour when set.
  std::function<TColor()> OnGetColor;

protected:
  // Lets the user choose another colour, then fires OnClick.
  void Click() override;

private:
  TColor FColor = clBlack;
};

}  // namespace lt
