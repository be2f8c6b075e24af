// The root of everything that receives commands: message-map lookup and command routing.
#pragma once

#include "framework/core/CObject.h"
#include "framework/ui/AfxMsgMap.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (nCode CN_COMMAND), an update query (CN_UPDATE_COMMAND_UI with a CCmdUI* in
  // pExtra), a control notification (its code) or a WM_NOTIFY (MAKELONG(code, WM_NOTIFY) with an
  // AFX_NOTIFY*) through this object's message map. With pHandlerInfo it only tells whether a
  // handler exists. Routing classes (views, frames) override it to ask further targets.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  static const AFX_MSGMAP* GetThisMessageMap();

 protected:
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The first entry of this object's map chain of the given kind and message that matches.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const;

 private:
  friend class CWnd;
};
