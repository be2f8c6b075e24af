/*
 * Routes CloseHandle to the kernel closer chosen by the kind stored in the handle's low byte.
 */
#include "platform/base/Handles.h"

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/KernelObjects.h"

BOOL CloseHandle(HANDLE handle) {
  bool closed = false;
  switch (zurerer::HandleKindOf(handle)) {
    case zurerer::HandleKind::File: closed = zurerer::kernel::CloseFile(handle); break;
    case zurerer::HandleKind::Thread: closed = zurerer::kernel::CloseThread(handle); break;
    case zurerer::HandleKind::Event: closed = zurerer::kernel::CloseEvent(handle); break;
    case zurerer::HandleKind::Mutex: closed = zurerer::kernel::CloseMutex(handle); break;
    case zurerer::HandleKind::FileMapping: closed = zurerer::kernel::CloseFileMapping(handle); break;
    // Every other kind ends here and fails with ERROR_INVALID_HANDLE, including FindFile and
    // Global handles and NULL, whose kind is 0.
    default: break;
  }
  if (!closed) SetLastError(ERROR_INVALID_HANDLE);
  return closed ? TRUE : FALSE;
}
