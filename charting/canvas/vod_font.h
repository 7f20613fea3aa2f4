#pragma once
// The chart library's font: spacing between characters, and optional outline pen,
// gradient and picture fills and shadow, each made on first use.

#include <memory>

#include "platform/graphics/graphics_objects.h"

namespace lt {

class TChartHiddenPen;
class TVodFontGradient;
class TVodPicture;
class TVodShadow;
class TVodCanvas;

class TVodFont : public TFont {
public:
  explicit TVodFont(TNotifyEvent ChangedEvent);
  ~TVodFont() override;

  int InterCharSize() const { return FInterCharSize; }
  void SetInterCharSize(int Value);

  // Sub-objects, made on first use.
  TVodFontGradient* GetGradient();
  TChartHiddenPen* GetOutLine();
  TVodPicture* GetPicture();
  TVodShadow* GetShadow();
  TVodFontGradient* Gradient() { return GetGradient(); }
  TChartHiddenPen* OutLine() { return GetOutLine(); }
  TVodPicture* Picture() { return GetPicture(); }
  TVodShadow* Shadow() { return GetShadow(); }
  // The sub-objects if made, without making them.
  TVodFontGradient* GradientIfAny() const { return FGradient.get(); }
  TChartHiddenPen* OutLineIfAny() const { return FOutLine.get(); }
  TVodPicture* PictureIfAny() const { return FPicture.get(); }
  TVodShadow* ShadowIfAny() const { return FShadow.get(); }
  // Null frees the sub-object, anything else is assigned into it.
  void SetGradient(const TVodFontGradient* Value);
  void SetOutLine(const TChartHiddenPen* Value);
  void SetPicture(const TVodPicture* Value);
  void SetShadow(const TVodShadow* Value);

  // A font that starts in another colour or style sets both the value and its stored
  // default.
  void InitColor(TColor Value);
  void InitStyle(TFontStyles Value);
  TColor DefaultColor() const { return FDefaultColor; }
  TFontStyles DefaultStyle() const { return FDefaultStyle; }
  // Stored tests of streaming.
  bool IsColorStored() const { return Color() != FDefaultColor; }
  bool IsHeightStored() const;
  bool IsNameStored() const;
  bool IsStyleStored() const { return Style() != FDefaultStyle; }

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

  // The canvas this font was last assigned to.
  TVodCanvas* ICanvas = nullptr;

private:
  std::unique_ptr<TVodFontGradient> FGradient;
  int FInterCharSize = 0;
  std::unique_ptr<TChartHiddenPen> FOutLine;
  std::unique_ptr<TVodPicture> FPicture;
  std::unique_ptr<TVodShadow> FShadow;
  TColor FDefaultColor = clBlack;
  TFontStyles FDefaultStyle = 0;
};

}  // namespace lt
