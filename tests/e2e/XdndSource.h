// Another program dragging data with the XDND protocol: a window of its own that owns the drag
// selection and answers conversions on a thread of its own (so that the program under test can
// fetch the data while it runs its loop), and a second connection that sends the drag's messages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct XdndSourceConnections;

class XdndSource {
 public:
  // Answers from the drop target.
  struct Answer {
    bool accept = false;
    std::string action;  // the action's atom name, "" for none
  };

  // How the source hands over its data: whole (in pieces when long), never (a program that hangs
  // before it replies) or only the first of its pieces (one that hangs in the middle).
  enum class Serving { Whole, Never, FirstPieceOnly };

  // Offers the targets (name, bytes), in order of the source's preference; data longer than 64 KiB
  // goes in pieces (INCR).
  explicit XdndSource(std::vector<std::pair<std::string, std::string>> offers, Serving serving = Serving::Whole);
  ~XdndSource();
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;
  bool Ok() const;

  // The drag's messages to the X window `target`; the position is in root coordinates. With more
  // than three targets the enter message points to XdndTypeList. The action asked for is
  // XdndActionMove, so that the answer shows what the target chose.
  void Enter(unsigned long target);
  void Position(int x, int y);
  void Leave();
  void Drop();

  // What came back so far.
  std::vector<Answer> Statuses() const;
  std::vector<Answer> Finishes() const;
  // The targets the drop target asked to convert the data to.
  std::vector<std::string> Requests() const;
  // The pieces of data sent so far in transfers by INCR.
  int PiecesSent() const;
  // The XdndAware version on a window, -1 when it has none.
  long AwareVersion(unsigned long window);

 private:
  std::unique_ptr<XdndSourceConnections> c_;
};

}  // namespace e2e
