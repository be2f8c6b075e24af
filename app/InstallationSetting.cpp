/*
 * Reads one string value from the program's machine-wide registry key and returns an empty string
 * on any failure.
 */
#include "app/InstallationSetting.h"

#include "platform/base/Errors.h"
#include "platform/base/Registry.h"

CString InstallationSetting(LPCWSTR name) {
  CString value;
  HKEY key = nullptr;
  if (RegOpenKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", &key) != ERROR_SUCCESS) return value;
  WCHAR buffer[1024] = {};
  DWORD type = REG_NONE;
  // One WCHAR is held back from the byte count, so the zeroed buffer keeps a terminator even when
  // the stored string has none.
  DWORD size = sizeof(buffer) - sizeof(WCHAR);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    value = buffer;
  // The key is closed on both the success path and the failure path after it was opened.
  RegCloseKey(key);
  return value;
}
