// Text in the older encodings of X (Latin-1 STRING and compound text), to and from UTF-8, for
// window titles and for the clipboard.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::window {

class X11Connection;
struct X11SelectionData;

// STRING (Latin-1) where that holds every character, else compound text; compound text alone with
// compoundOnly. False when compound text cannot hold every character either: the conversion drops
// those, which reading the result back shows. type is the encoding's atom.
bool X11IccText(X11Connection& connection, const std::string& utf8, bool compoundOnly, unsigned long& type,
                std::vector<BYTE>& bytes);

// Text of an older type as UTF-8: Latin-1 for STRING, compound text decoded, other bytes (UTF-8,
// plain text) as they are. False when compound text does not decode.
bool X11TextAsUtf8(X11Connection& connection, const X11SelectionData& data, std::vector<BYTE>& utf8);

}  // namespace zurerer::window
