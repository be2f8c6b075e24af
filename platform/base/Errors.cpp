/*
 * Keeps each thread's last error code, turns POSIX errno values into the platform's error codes,
 * and answers FormatMessageW from a fixed table of system message texts. SetLastError and
 * GetLastError share only a thread_local value, so one thread's failures never change what another
 * thread reads. FormatMessageW finds its text through ErrorTextOf and either copies it into the
 * caller's array or allocates a LocalAlloc block the caller later frees with LocalFree.
 * SetLastErrorFromErrno is how the file and mapping code store a translated errno.
 */
#include "platform/base/Errors.h"

#include <cerrno>
#include <cstring>

#include "platform/base/LocalMemory.h"
#include "platform/base/WideString.h"

namespace {

// Each thread has its own copy, starting at ERROR_SUCCESS.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// One row of the message table: a code and its zero-terminated UTF-16 text of static lifetime.
struct ErrorText {
  DWORD code;
  const char16_t* text;
};

// The system's message texts for the codes this program meets; each ends in "\r\n" as the
// system writes them.
const ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough storage is available to process this command.\r\n"},
    {ERROR_INVALID_DATA, u"The data is invalid.\r\n"},
    {ERROR_OUTOFMEMORY, u"Not enough storage is available to complete this operation.\r\n"},
    {ERROR_NO_MORE_FILES, u"There are no more files.\r\n"},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device.\r\n"},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device.\r\n"},
    {ERROR_SHARING_VIOLATION,
     u"The process cannot access the file because it is being used by another process.\r\n"},
    {ERROR_HANDLE_EOF, u"Reached the end of the file.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_NEGATIVE_SEEK, u"An attempt was made to move the file pointer before the beginning of the file.\r\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_BROKEN_PIPE, u"The pipe has been ended.\r\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty.\r\n"},
    {ERROR_NOT_LOCKED, u"The segment is already unlocked.\r\n"},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"No more data is available.\r\n"},
    {ERROR_DIRECTORY, u"The directory name is invalid.\r\n"},
    {ERROR_NOT_OWNER, u"Attempt to release mutex not owned by caller.\r\n"},
    {ERROR_INVALID_ADDRESS, u"Attempt to access invalid address.\r\n"},
    {ERROR_NOACCESS, u"Invalid access to memory location.\r\n"},
    {ERROR_BADDB, u"The configuration registry database is corrupt.\r\n"},
    {ERROR_BADKEY, u"The configuration registry key is invalid.\r\n"},
    {ERROR_CANTOPEN, u"The configuration registry key could not be opened.\r\n"},
    {ERROR_CANTREAD, u"The configuration registry key could not be read.\r\n"},
    {ERROR_CANTWRITE, u"The configuration registry key could not be written.\r\n"},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, u"The specified resource type cannot be found in the image file.\r\n"},
    {ERROR_TIMEOUT, u"This operation returned because the timeout period expired.\r\n"},
    {WSAEWOULDBLOCK, u"A non-blocking socket operation could not be completed immediately.\r\n"},
    {WSAECONNREFUSED, u"No connection could be made because the target machine actively refused it.\r\n"},
};

// Scans the table in order and returns the first matching text, or nullptr for any code the table
// lacks; the pointer refers to static storage and is never freed.
const char16_t* ErrorTextOf(DWORD code) {
  for (const ErrorText& e : kErrorTexts)
    if (e.code == code) return e.text;
  return nullptr;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments) {
  // Only FORMAT_MESSAGE_FROM_SYSTEM is served; any other source, and any code missing from the
  // table, fails with ERROR_MR_MID_NOT_FOUND. The source, language and argument parameters are
  // never read.
  const char16_t* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? ErrorTextOf(messageId) : nullptr;
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // Checked before both branches because buffer is either the output array or, with
  // ALLOCATE_BUFFER, the place that receives the block pointer.
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t length = _tcslen(text);
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // The block holds the larger of the text with its terminator and size units: a 39-unit text
    // gets 40 units with size 0 and 100 units with size 100, the tail zeroed by LMEM_ZEROINIT.
    std::size_t units = length + 1 > size ? length + 1 : size;
    auto* block = static_cast<LPWSTR>(LocalAlloc(LMEM_ZEROINIT, units * sizeof(WCHAR)));
    if (!block) return 0;
    // The terminator is copied too; the block pointer is then stored through buffer, which the
    // caller passed as an LPWSTR* cast to LPWSTR.
    std::memcpy(block, text, (length + 1) * sizeof(WCHAR));
    *reinterpret_cast<LPWSTR*>(buffer) = block;
    return static_cast<DWORD>(length);
  }
  // The text and its zero must fit: a 39-unit text needs size of at least 40, and nothing is
  // written otherwise.
  if (length + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text, (length + 1) * sizeof(WCHAR));
  return static_cast<DWORD>(length);
}

namespace zurerer {

DWORD ErrorFromErrno(int errnoValue) {
  // Several errno values share one code, such as EACCES, EPERM, EROFS and EISDIR all becoming
  // ERROR_ACCESS_DENIED; EIO becomes ERROR_READ_FAULT whether the failed call read or wrote.
  switch (errnoValue) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case EIO: return ERROR_READ_FAULT;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    // EAGAIN and ECONNREFUSED map to the socket codes, whose texts are also in the table.
    case EAGAIN: return WSAEWOULDBLOCK;
    case ECONNREFUSED: return WSAECONNREFUSED;
    // Any errno not listed, negative values included, becomes ERROR_INVALID_FUNCTION.
    default: return ERROR_INVALID_FUNCTION;
  }
}

void SetLastErrorFromErrno(int errnoValue) { SetLastError(ErrorFromErrno(errnoValue)); }

}  // namespace zurerer
