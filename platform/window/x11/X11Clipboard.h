// The desktop's clipboard (the CLIPBOARD selection) on X11. Ours is taken at a server time stamp
// and answers TARGETS, TIMESTAMP, MULTIPLE, its own types and the older text types, large answers
// in pieces (INCR); a transfer to a reader that goes away is dropped. Another program's is read
// through the selection reader, which also serves drags; what it offers is kept until the owner
// changes (XFixes tells), and text offered only in an older type is read as UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

union _XEvent;

namespace zurerer::window {

class X11Connection;
class X11SelectionReader;

class X11Clipboard {
 public:
  explicit X11Clipboard(X11Connection& connection);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Reads other programs' selections into our own window.
  X11SelectionReader& Reader() { return *reader_; }

  void Claim();
  unsigned Generation();
  bool Foreign();
  std::vector<std::string> ForeignTargets();
  bool ReadForeign(const std::string& target, std::vector<BYTE>& bytes);
  // Transfers of our clipboard in pieces still waiting for their reader.
  std::size_t TransfersInProgress() const { return transfers_.size(); }

  // Requests for our data, pieces of transfers in progress and owner changes; false for any other
  // event.
  bool Handle(_XEvent& ev);

 private:
  // Our clipboard going to another program in pieces (INCR): the next piece is written when the
  // requestor has deleted the last one.
  struct Transfer {
    unsigned long requestor = 0;
    unsigned long property = 0;
    unsigned long type = 0;
    std::vector<BYTE> data;
    std::size_t offset = 0;
  };

  std::vector<std::string> ReadForeignTargets();
  unsigned long ServerTime();
  std::size_t Chunk() const;
  void PutAnswer(unsigned long requestor, unsigned long property, unsigned long type, std::vector<BYTE> bytes);
  bool LegacyTextTarget(unsigned long target) const;
  bool LegacyText(unsigned long target, unsigned long& type, std::vector<BYTE>& bytes);
  bool Convert(unsigned long requestor, unsigned long target, unsigned long property);
  bool ConvertMultiple(unsigned long requestor, unsigned long property);
  void Serve(const _XEvent& request);

  X11Connection& c_;
  unsigned long window_ = 0;  // owns the CLIPBOARD selection for us and receives what we ask for
  std::unique_ptr<X11SelectionReader> reader_;
  std::vector<Transfer> transfers_;
  unsigned long time_ = 0;  // when we took the clipboard, by the server's clock
  // What another program offers, kept until the clipboard's owner changes (XFixes tells); without
  // XFixes every question goes to the server again.
  int fixesEvent_ = -1;
  unsigned generation_ = 1;
  bool known_ = false;
  bool foreign_ = false;
  std::vector<std::string> targets_;
  std::string textSource_;  // the older text type read for UTF-8 text, when that is all offered
};

}  // namespace zurerer::window
