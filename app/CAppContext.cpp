/*
 * Implements the one application context, which is also the process's trace log. GetAppContext
 * builds it on first use as a function-local static, and AppOptions reaches its options through
 * it. bLoadSettings sets defaults and overrides them from HKLM\SOFTWARE\Zurerer. bInitialize runs
 * the base log's start-up first, then sets the program, temp and help paths and loads the options.
 * bUninitialize saves the options. The destructor clears g_pTraceLog only if it still points here,
 * so the global never refers to a destroyed context.
 */
#include "app/CAppContext.h"

#include <sys/stat.h>

#include "app/CAboutZurerer.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Errors.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "platform/base/WideString.h"
#include "support/CatchProtocol.h"

CAppContext::CAppContext() = default;

CAppContext::~CAppContext() {
  if (g_pTraceLog == this) g_pTraceLog = nullptr;
}

LPCWSTR CAppContext::GetLogName() { return u"Zurerer"; }

BOOL CAppContext::bLoadSettings() {
  m_nRunMode = 1;
  m_dwTraceMask = 0xFFFFFFFF;
  m_bPopupMsgbox = TRUE;
  m_bEnabled = TRUE;
  HKEY key = nullptr;
  // A missing key is not an error: the defaults stay and TRUE is returned.
  if (RegOpenKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", &key) != ERROR_SUCCESS) return TRUE;
  auto readDword = [key](LPCWSTR name, DWORD& value) {
    BYTE buffer[64] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof(buffer);
    if (RegQueryValueExW(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS || type != REG_DWORD) return false;
    // The first four bytes are put together low byte first, which is the REG_DWORD layout; the
    // bytes 05 00 00 00 give 5.
    value = static_cast<DWORD>(buffer[0]) | static_cast<DWORD>(buffer[1]) << 8 | static_cast<DWORD>(buffer[2]) << 16 |
            static_cast<DWORD>(buffer[3]) << 24;
    return true;
  };
  DWORD value = 0;
  if (readDword(u"TraceLevel", value)) m_dwTraceMask = value;
  // Any non-zero run mode becomes 1.
  if (readDword(u"RumMode", value)) m_nRunMode = value != 0 ? 1 : 0;
  if (readDword(u"PopupMsgbox", value)) m_bPopupMsgbox = static_cast<BOOL>(value);
  RegCloseKey(key);
  return TRUE;
}

BOOL CAppContext::bInitialize() {
  if (!CTraceLog::bInitialize()) return FALSE;
  return zurerer::RunGuarded(u"", u"bInitialize", TRUE, [this] {
    // Folder paths end with '/' so that file names can be appended directly, as the help file path
    // below is.
    m_strAppFolder = CString(zurerer::ProgramFolder()) + u"/";
    m_option.vLoad();
    // What the program writes goes where the user may write; new folders are the user's alone.
    m_strTempFolder = CString(zurerer::ProgramFileToWrite(u"tempfile")) + u"/";
    const std::string temp = zurerer::ToUtf8(m_strTempFolder.str());
    struct stat info {};
    if (::stat(temp.c_str(), &info) != 0) ::mkdir(temp.c_str(), 0700);
    // Help is a folder of HTML pages opened in the browser; its contents page stands for the help file.
    m_strHelpFile = m_strAppFolder + u"Help/index.html";
    return TRUE;
  });
}

BOOL CAppContext::bUninitialize() {
  CTraceLog::bUninitialize();
  m_option.vSave();
  return TRUE;
}

CAppContext* GetAppContext() {
  static CAppContext context;
  return &context;
}

CZurererOption& AppOptions() { return GetAppContext()->m_option; }

void CAppContext::vShowAbout() {
  CAboutZurerer about(AfxGetMainWnd());
  about.DoModal();
}
