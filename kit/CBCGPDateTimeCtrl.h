// The kit's date and time control over the window system's date/time picker. Its state bits
// choose what it shows: DTM_DATE the date (year-month-day), DTM_TIME the time (hours and
// minutes, 24-hour with DTM_TIME24H, else 12-hour with AM/PM), DTM_SPIN the up-down button.
// The other bits of the kit's state (calendar drop-down, check box) are not offered and are
// ignored. The value is read and set as a COleDateTime.
#pragma once

#include "framework/ui/controls/CDateTimeCtrl.h"

class CBCGPDateTimeCtrl : public CDateTimeCtrl {
  DECLARE_DYNAMIC(CBCGPDateTimeCtrl)

 public:
  static constexpr UINT DTM_SPIN = 0x01;
  static constexpr UINT DTM_DATE = 0x02;
  static constexpr UINT DTM_DROPCALENDAR = 0x04;
  static constexpr UINT DTM_TIME24H = 0x08;
  static constexpr UINT DTM_CHECKBOX = 0x10;
  static constexpr UINT DTM_TIME = 0x20;

  CBCGPDateTimeCtrl() = default;
  // Destroys the window through the control's own procedure, so the control frees its state.
  ~CBCGPDateTimeCtrl() override;

  // Sets the bits of `mask` to those of `flags`; applied to the window at once when it exists,
  // else when it is created.
  void SetState(UINT flags, UINT mask);
  UINT GetState() const { return m_state; }
  // The display format the state gives ("HH:mm", "hh:mm tt", "yyyy-MM-dd HH:mm", ...).
  CString GetFormat() const;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // Sizes the control to its widest text: the text's extent with the control's font, 4 pixels
  // inside each side, 2 pixels of edge on each side, and 18 pixels for the up-down button.
  CSize SizeToContent();

  COleDateTime GetDate() const;
  BOOL SetDate(const COleDateTime& date);

 protected:
  void ApplyState();

  UINT m_state = DTM_SPIN | DTM_DATE | DTM_TIME | DTM_TIME24H;
};
