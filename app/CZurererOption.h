// The user's options: the control panel's place, the pen, the drawing layer's opacity, the picture
// and pointer files, the tool flags and the eight hot keys. They live in the application context and
// are kept in "AppOption.data" in the program folder, read once at start and written once at exit.
#pragma once

#include "app/CHotKey.h"
#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"

class CZurererOption : public CObject {
  DECLARE_SERIAL(CZurererOption)

 public:
  static constexpr int kVersion = 2;
  static constexpr WORD kHotKeyCount = 8;  // actions 0 (pause/resume) to 7 (zoom)

  CZurererOption();
  ~CZurererOption() override;
  CZurererOption(const CZurererOption&) = delete;
  CZurererOption& operator=(const CZurererOption&) = delete;

  // Every number field to its default; the file names and hot keys stay.
  void vSetDefault();
  // Reads the options file of the program folder; a damaged file leaves defaults in the numbers.
  void vLoad();
  // Writes the options file through a temporary file renamed over it, so a failure keeps the old one.
  void vSave();
  // The options file without a class record. Loading never throws: damage sets the number defaults.
  void Serialize(CArchive& ar) override;

  // The hot key of an action 0-7 (always present).
  CHotKey* GetHotKey(WORD action) const;
  // The options file's path to read from and to write to.
  static CString GetReadPath();
  static CString GetWritePath();

  int m_nVersion;
  CRect m_rcDeskBar;
  BOOL m_bDocking;
  int m_nDockEdge;
  int m_nAutoHideNoticeCount;
  CMapWordToOb m_hotKeys;  // action -> CHotKey*, owned
  BOOL m_bNotContinued;
  BOOL m_bTopMost;
  COLORREF m_crPen;
  int m_nPenWidth;
  int m_nOpacity;
  CString m_strPictureFile;
  CString m_strPointerFile;
  BOOL m_bMusicLoop;
  int m_nArrowStyle;
  BOOL m_bCheckNewVersion;
  int m_nPenStyle;

 private:
  void SerializeHotKeys(CArchive& ar);
};
