#pragma once
// Events a panel broadcasts to the objects that listen to it (tools, the chart's own
// helpers): mouse events and the switch between 2D and 3D.

#include <vector>

#include "platform/classes/persistent.h"
#include "platform/controls/control_types.h"

namespace lt {

class TCustomVodPanel;

class TVodEvent {
public:
  virtual ~TVodEvent() = default;
  TCustomVodPanel* Sender = nullptr;
};

enum TVodMouseEventKind { meDown, meUp, meMove };

class TVodMouseEvent : public TVodEvent {
public:
  TVodMouseEventKind Event = meDown;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  int X = 0;
  int Y = 0;
};

// The panel's View3D changed.
class TVodView3DEvent : public TVodEvent {};

class IVodEventListener {
public:
  virtual ~IVodEventListener() = default;
  virtual void VodEvent(TVodEvent& Event) = 0;
};

// The listeners of one panel, in the order they registered. A listener removes itself
// before it goes away.
class TVodEventListeners {
public:
  // The index of Listener; it is appended when not yet present.
  int Add(IVodEventListener* Listener);
  // Takes Listener off the list and returns its former index, or -1.
  int Remove(IVodEventListener* Listener);
  int Count() const { return static_cast<int>(FItems.size()); }
  IVodEventListener* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  int IndexOf(IVodEventListener* Listener) const;

private:
  std::vector<IVodEventListener*> FItems;
};

// The rectangle a mouse drag spans while zooming or scrolling.
class TZoomPanning : public TPersistent {
public:
  bool Active = false;
  int X0 = 0;
  int Y0 = 0;
  int X1 = 0;
  int Y1 = 0;
  // Starts a drag at (X, Y): all corners there.
  void Activate(int X, int Y);
  // Orders the corners so that X0 <= X1 and Y0 <= Y1.
  void Check();
};

}  // namespace lt
