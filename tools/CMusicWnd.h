// The music pane: the lecture's background music as a play list under a tip text and a toolbar
// (Add, Remove, Make Up, Make Down), with the player panel at its foot. One file plays at a time
// through the media control interface; at its end the music stops or, with Loop, goes on with the
// next row and wraps to the first. The control centre pauses and resumes the music with everything
// else. The rows carry the lecture's music records; their order is the order played and saved.
#pragma once

#include "app/CExtToolBar.h"
#include "framework/ui/CImageList.h"
#include "kit/CBCGPWnd.h"
#include "platform/services/Multimedia.h"
#include "tools/CDlgMusic.h"
#include "tools/CExtListCtrl.h"

class CTRItemData;

class CMusicWnd : public CBCGPWnd {
  DECLARE_DYNCREATE(CMusicWnd)

 public:
  static constexpr UINT_PTR kTimerId = 0;

  CMusicWnd();

  // All rows anew from the active lecture's music; the first row selected, the list focused.
  void vUpdateData();
  // Play or pause: a pause keeps the file and its position for the next Play.
  void OnPlay();
  // Pauses music that plays, to be resumed by vResume.
  void vPause();
  void vResume();
  // Closes the file: no current file, position 0.
  void vStop();
  // Empties the list before the lecture's records go (New, Open); a file that plays goes on.
  void vReleaseRecords();

  CExtToolBar m_tbMusic;
  CDlgMusic m_dlgMusic;
  CExtListCtrl m_list;
  BOOL m_bPlaying = FALSE;
  BOOL m_bResumable = FALSE;
  CImageList m_imageList;
  CString m_strCurrent;
  CTRItemData* m_pCurrent = nullptr;
  DWORD m_dwPosition = 0;
  DWORD m_dwLength = 0;
  MCIDEVICEID m_wDeviceID = 0;

 protected:
  int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnTimer(UINT_PTR nIDEvent);
  // A file still open is closed with the pane.
  void OnDestroy();
  void OnAddNew();
  void OnRemove();
  void OnMakeUp();
  void OnMakeDown();
  void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnDropFiles(HDROP hDropInfo);

  DECLARE_MESSAGE_MAP()

 private:
  void vAddItem(CTRItemData* pItem);
  // A new record for a file, with its row, appended to the lecture's music.
  void vAddNewItem(const CString& strPath);
  // The lecture's music takes the order of the rows.
  void vSaveOrder();
  DWORD GetStatus(DWORD dwItem);
  // The file of a row's record when it can be played (a regular file), else empty.
  CString PlayablePath(int nRow) const;
};
