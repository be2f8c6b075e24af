// The X windows showing our top-level surfaces: made for a surface's styles (an ARGB visual for a
// layered window when a compositor runs, override-redirect for effect windows, a managed dock for a
// window that reserves a strip of the screen), placed, stacked, shown, minimised and hidden as the
// window system says, with the hints, title, icon and owner a window manager reads. A change that
// an X window cannot take after it is made moves the surface to a new X window.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/window/x11/X11Surface.h"

namespace zurerer::window {

class X11Connection;
class X11Cursors;
class X11DesktopWatch;
class X11Dnd;
class X11Input;
class X11SurfacePixels;

class X11Surfaces {
 public:
  X11Surfaces(X11Connection& connection, X11DesktopWatch& watch, X11Dnd& dnd, X11SurfacePixels& pixels,
              X11Input& input, X11Cursors& cursors);
  ~X11Surfaces();
  X11Surfaces(const X11Surfaces&) = delete;
  X11Surfaces& operator=(const X11Surfaces&) = delete;

  X11Surface* Find(HWND surface);
  // The surface an X window shows, or nullptr when it is not one of ours.
  HWND SurfaceOf(unsigned long window) const;
  void ForEach(const std::function<void(X11Surface&)>& visit);
  // The strips of the screen our windows reserve.
  const std::map<HWND, RECT>& Struts() const { return struts_; }

  void Create(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle);
  void Destroy(HWND surface);
  void SetGeometry(HWND surface, const RECT& screenRect);
  void Restack(const std::vector<HWND>& frontToBack);
  void Map(HWND surface);
  void Unmap(HWND surface);
  void Iconify(HWND surface);
  void SetHints(HWND surface, bool topmost, bool toolWindow);
  void SetStyle(HWND surface, DWORD style, DWORD exStyle);
  void SetOwner(HWND surface, HWND owner);
  void SetTitle(HWND surface, const std::u16string& title);
  void SetIcon(HWND surface, const PixelImage* argb);
  void AcceptDrops(HWND surface, bool accept);
  void SetStrut(HWND surface, const RECT* reserved, SIZE screen);

  // One expose of a surface's window; true with the bounds of the series (surface coordinates) when
  // it is the series' last.
  bool Exposed(HWND surface, const RECT& r, bool last, RECT& series);
  // A settled change the desktop made (as the desktop watch reports it), kept in our picture of the
  // surface so that the window system applying it asks nothing of the server.
  void FollowDesktop(const RawEvent& change);

 private:
  bool WantsArgb(DWORD exStyle) const;
  bool WantsOverrideRedirect(HWND surface, DWORD style, DWORD exStyle) const;
  void ApplyHints(X11Surface& f);
  void RaiseInOrder();
  void MoveToNewWindow(HWND surface);

  X11Connection& c_;
  X11DesktopWatch& watch_;
  X11Dnd& dnd_;
  X11SurfacePixels& pixels_;
  X11Input& input_;
  X11Cursors& cursors_;
  std::map<HWND, X11Surface> surfaces_;
  std::map<unsigned long, HWND> byWindow_;
  std::map<HWND, RECT> struts_;
  std::vector<HWND> stack_;  // our surfaces front to back, as the window system last ordered them
};

}  // namespace zurerer::window
