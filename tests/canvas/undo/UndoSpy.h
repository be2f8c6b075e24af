// Spy actions and a spy manager for the undo tests: every run, report, stack change and deletion is
// written to one shared log, so a test can assert the exact order of events.
#pragma once

#include <string>
#include <vector>

#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFOUndoManager.h"

namespace undo_test {

using Log = std::vector<std::string>;

class SpyAction : public CFOBaseAction {
 public:
  SpyAction(Log* log, std::string name, BOOL succeeds = TRUE, BOOL step = TRUE)
      : m_log(log), m_name(std::move(name)), m_succeeds(succeeds) {
    m_bUndoStep = step;
  }
  ~SpyAction() override { m_log->push_back("delete " + m_name); }

  int GetActionType() const override { return 900; }
  BOOL Execute() override {
    m_log->push_back("run " + m_name);
    return m_succeeds;
  }
  CFOBaseAction* GetUndoAction() const override { return new SpyAction(m_log, "undo(" + m_name + ")"); }
  CFOBaseAction* GetRedoAction() const override { return new SpyAction(m_log, "redo(" + m_name + ")"); }
  CString GetDescription() const override { return CString(m_name.c_str()); }
  const std::string& Name() const { return m_name; }

 private:
  Log* m_log;
  std::string m_name;
  BOOL m_succeeds;
};

class SpyManager : public CFOUndoManager {
 public:
  explicit SpyManager(Log* log) : m_log(log) {}
  void OnStackChanged() override { m_log->push_back("stack"); }
  void OnActionDone(CFOBaseAction* pAction) override {
    m_log->push_back("done " + static_cast<SpyAction*>(pAction)->Name());
  }

 private:
  Log* m_log;
};

}  // namespace undo_test
