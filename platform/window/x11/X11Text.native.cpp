// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Text.h"

#include <cstring>

#include "platform/base/WideString.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11SelectionReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zurerer::window {

// Converts through Xlib, then decodes the result back to UTF-8 and compares it with the input, so
// that characters the encoding silently dropped still make the call return false.
bool X11IccText(X11Connection& connection, const std::string& utf8, bool compoundOnly, unsigned long& type,
                std::vector<BYTE>& bytes) {
  Display* display = connection.XDisplay();
  // Copied so the list can hold the non-const char pointer the Xlib call takes.
  std::string text = utf8;
  char* list[] = {text.data()};
  XTextProperty converted{};
  // Any result but Success gives false, including a positive count of characters that could not be
  // converted.
  if (Xutf8TextListToTextProperty(display, list, 1, compoundOnly ? XCompoundTextStyle : XStdICCTextStyle,
                                  &converted) != Success) {
    if (converted.value) XFree(converted.value);
    return false;
  }
  type = converted.encoding;
  bytes.assign(converted.value, converted.value + converted.nitems);
  XFree(converted.value);
  // A zero byte after the data, outside nitems, ends the buffer the way Xlib's own property values
  // end.
  std::vector<BYTE> copy = bytes;
  copy.push_back(0);
  XTextProperty back{copy.data(), type, 8, bytes.size()};
  char** items = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &back, &items, &count) != Success) return false;
  std::string readBack;
  for (int i = 0; i < count; ++i) readBack += items[i];
  if (items) XFreeStringList(items);
  return readBack == utf8;
}

bool X11TextAsUtf8(X11Connection& connection, const X11SelectionData& data, std::vector<BYTE>& utf8) {
  // Each byte becomes the code point of the same number: 0xE9 becomes U+00E9, two bytes in UTF-8.
  if (data.type == XA_STRING) {
    // Latin-1 is the first 256 code points.
    const std::string text = ToUtf8(std::u16string(data.bytes.begin(), data.bytes.end()));
    utf8.assign(text.begin(), text.end());
    return true;
  }
  if (data.type != connection.AtomOf(kAtomCompoundText)) {
    utf8 = data.bytes;
    return true;
  }
  std::vector<BYTE> bytes(data.bytes);
  XTextProperty property{bytes.data(), static_cast<Atom>(data.type), 8, bytes.size()};
  char** list = nullptr;
  int count = 0;
  // Only negative errors fail here; a positive count of unconvertible characters still returns the
  // decoded text.
  if (Xutf8TextPropertyToTextList(connection.XDisplay(), &property, &list, &count) < Success) return false;
  utf8.clear();
  // The decoded items are joined with no separator between them.
  for (int i = 0; i < count; ++i) utf8.insert(utf8.end(), list[i], list[i] + std::strlen(list[i]));
  if (list) XFreeStringList(list);
  return true;
}

}  // namespace zurerer::window
