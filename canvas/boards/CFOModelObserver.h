// The notification contract between a board (or the board manager) and the windows that show it.
// Codes: 0 an action ran, was undone or redone (value: the action) or, from the manager, the current
// board changed (value: the board); 1000 the whole contents changed; 3084 the manager is dying;
// 3086 the board model is dying.
#pragma once

#include "platform/base/WinTypes.h"

class CObject;

enum : UINT {
  FO_NOTIFY_ACTION = 0,
  FO_NOTIFY_CONTENTS_RESET = 1000,
  FO_NOTIFY_MANAGER_DYING = 3084,
  FO_NOTIFY_MODEL_DYING = 3086,
};

class CFOModelObserver {
 public:
  virtual ~CFOModelObserver() = default;
  // The value is pointer-sized: code 0 passes an action or a board in it.
  virtual BOOL OnModelNotify(CObject* sender, UINT code, LPARAM value) = 0;
};
