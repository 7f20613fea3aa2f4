#pragma once
// The image control: a widget that shows a picture at its top-left corner, stretched
// over the control, kept in proportion or centred as its switches say.

#include <QWidget>

#include "platform/classes/component.h"
#include "platform/graphics/bitmap.h"

namespace lt {

class TCanvas;

class TImage : public QWidget, public TComponent {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);

  TRect ClientRect() const { return {0, 0, width(), height()}; }
  // Where the picture is drawn in the control.
  TRect DestRect() const;

protected:
  // Draws the control on Canvas, which is bound to the control.
  virtual void Paint(TCanvas& Canvas);
  void paintEvent(QPaintEvent* Event) override;

private:
  TPicture FPicture;
  bool FStretch = false;
  bool FProportional = false;
  bool FCenter = false;
};

}  // namespace lt
