/*
 * Keeps the user's options in memory and in one file. The constructor sets the number defaults and
 * creates the eight hot keys that the map owns for its whole life; vLoad fills them from the file
 * and vSave writes them back through a mirror file. Serialize writes every number as a DWORD in a
 * fixed order after the version, then the hot keys, then the version 2 fields, and loading reads
 * the same order, falling back to defaults on damage. Hot keys are loaded by copying into the
 * existing objects, never by replacing them.
 */
#include "app/CZurererOption.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "framework/core/CFileException.h"
#include "framework/core/CMirrorFile.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "support/Localisation.h"

IMPLEMENT_SERIAL(CZurererOption, CObject, 1)

namespace {

// Only a name; ProgramFileToRead and ProgramFileToWrite turn it into the read and write paths.
constexpr char16_t kOptionFile[] = u"AppOption.data";
// The default keys of actions 0-7, all with Ctrl and Shift: H, D, P, M, S, C, F, Z.
constexpr int kDefaultKeys[CZurererOption::kHotKeyCount] = {0x48, 0x44, 0x50, 0x4D, 0x53, 0x43, 0x46, 0x5A};

}  // namespace

CZurererOption::CZurererOption() : m_hotKeys(10) {
  vSetDefault();
  // Every action gets its own key before any file is read, so GetHotKey finds all eight and
  // loading only copies into them.
  for (WORD action = 0; action < kHotKeyCount; ++action) {
    auto* key = new CHotKey;
    key->vSet(TRUE, TRUE, FALSE, TRUE, kDefaultKeys[action]);
    m_hotKeys.SetAt(action, key);
  }
}

CZurererOption::~CZurererOption() {
  // Deleted through GetHotKey, so exactly the eight action entries are freed.
  for (WORD action = 0; action < kHotKeyCount; ++action) delete GetHotKey(action);
  m_hotKeys.RemoveAll();
}

// Only numbers: the picture and pointer files and the hot keys keep whatever they hold, also after
// a damaged load.
void CZurererOption::vSetDefault() {
  m_nVersion = kVersion;
  m_rcDeskBar.SetRect(0, 0, 0, 0);
  m_bDocking = TRUE;
  m_nDockEdge = 0;
  m_nAutoHideNoticeCount = 0;
  m_bNotContinued = FALSE;
  m_bTopMost = TRUE;
  m_crPen = 0x000000FF;
  m_nPenWidth = 3;
  m_nOpacity = 40;
  m_bMusicLoop = TRUE;
  m_nArrowStyle = 0;
  m_bCheckNewVersion = TRUE;
  m_nPenStyle = 0;
}

CHotKey* CZurererOption::GetHotKey(WORD action) const {
  CObject* value = nullptr;
  // Lookup leaves value null for an action that has no entry, so an action past 7 yields null.
  m_hotKeys.Lookup(action, value);
  return static_cast<CHotKey*>(value);
}

CString CZurererOption::GetReadPath() { return CString(zurerer::ProgramFileToRead(kOptionFile)); }
CString CZurererOption::GetWritePath() { return CString(zurerer::ProgramFileToWrite(kOptionFile)); }

void CZurererOption::vLoad() {
  try {
    CFile file;
    // A missing or locked file leaves the constructor's defaults untouched.
    if (!file.Open(GetReadPath(), CFile::modeRead | CFile::shareDenyWrite)) return;
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    ar.Close();
    file.Close();
  } catch (CException* e) {
    e->Delete();
    vSetDefault();
  }
}

void CZurererOption::vSave() {
  const CString path = GetWritePath();
  const std::string target = zurerer::ToUtf8(path.str());
  struct stat info {};
  // Checked before opening, since the open creates the file. Only a file created now has its mode
  // narrowed; an existing one keeps its permissions.
  const bool isNew = ::stat(target.c_str(), &info) != 0;
  CMirrorFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    Serialize(ar);
    ar.Close();
    file.Close();  // replaces the old file only now
    // The options are the user's own: a new file is readable by nobody else.
    if (isNew) ::chmod(target.c_str(), 0600);
  } catch (CException* e) {
    e->Delete();
    // Abort drops the temporary file, so the previous options file stays as it was.
    file.Abort();
    AfxMessageBox(LangGetText(u"5", u"Error Occur!"), MB_ICONEXCLAMATION);
  }
}

void CZurererOption::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Always writes version 2, so the two trailing fields are present in every file written here.
    ar << static_cast<DWORD>(kVersion);
    ar << static_cast<DWORD>(m_rcDeskBar.left) << static_cast<DWORD>(m_rcDeskBar.top)
       << static_cast<DWORD>(m_rcDeskBar.right) << static_cast<DWORD>(m_rcDeskBar.bottom);
    ar << static_cast<DWORD>(m_bDocking) << static_cast<DWORD>(m_nAutoHideNoticeCount)
       << static_cast<DWORD>(m_nDockEdge);
    ar << static_cast<DWORD>(m_crPen) << static_cast<DWORD>(m_nPenWidth) << static_cast<DWORD>(m_nOpacity)
       << static_cast<DWORD>(m_bMusicLoop);
    ar << m_strPictureFile << m_strPointerFile;
    ar << static_cast<DWORD>(m_bNotContinued) << static_cast<DWORD>(m_bTopMost)
       << static_cast<DWORD>(m_nArrowStyle);
    SerializeHotKeys(ar);
    ar << static_cast<DWORD>(m_bCheckNewVersion) << static_cast<DWORD>(m_nPenStyle);
    m_nVersion = kVersion;
    return;
  }
  try {
    ar >> m_nVersion;
    ar >> m_rcDeskBar.left >> m_rcDeskBar.top >> m_rcDeskBar.right >> m_rcDeskBar.bottom;
    ar >> m_bDocking >> m_nAutoHideNoticeCount >> m_nDockEdge;
    ar >> m_crPen >> m_nPenWidth >> m_nOpacity >> m_bMusicLoop;
    ar >> m_strPictureFile >> m_strPointerFile;
    ar >> m_bNotContinued >> m_bTopMost >> m_nArrowStyle;
    SerializeHotKeys(ar);
    // A version 1 file ends after the hot keys; the check-for-new flag and the pen style keep what
    // the constructor gave them.
    if (m_nVersion >= 2) ar >> m_bCheckNewVersion >> m_nPenStyle;
    m_nVersion = kVersion;
  } catch (CException* e) {
    e->Delete();
    // Hot keys copied before the damage keep their new values.
    vSetDefault();
  }
}

// The map's entries in action order. A file may hold any subset of the actions in any order; each
// entry must be a new CHotKey for an action 0-7 named once, and is copied into the options' own
// hot key of that action, so the options keep owning exactly eight.
void CZurererOption::SerializeHotKeys(CArchive& ar) {
  if (ar.IsStoring()) {
    // Always all eight, in action order, each as its action number followed by the key object.
    ar.WriteCount(kHotKeyCount);
    for (WORD action = 0; action < kHotKeyCount; ++action) {
      ar << action;
      ar.WriteObject(GetHotKey(action));
    }
    return;
  }
  const DWORD_PTR count = ar.ReadCount();
  // More than eight entries cannot be valid, so reading stops before any key is touched.
  if (count > kHotKeyCount) AfxThrowArchiveException(CArchiveException::badIndex);
  bool seen[kHotKeyCount] = {};
  for (DWORD_PTR i = 0; i < count; ++i) {
    WORD action = 0;
    ar >> action;
    std::unique_ptr<CHotKey> read(ReadOwned<CHotKey>(ar));
    // Example: entries for action 2 and then 2 again. The first is copied, the second throws, and
    // Serialize's catch resets the numbers while action 2 keeps the key it read.
    if (!read || action >= kHotKeyCount || seen[action]) AfxThrowArchiveException(CArchiveException::badIndex);
    seen[action] = true;
    *GetHotKey(action) = *read;
  }
}
