// The common control classes "SysListView32" (with its "SysHeader32" column header) and
// "SysDateTimePick32": their styles, messages, structures and WM_NOTIFY codes. Like the standard
// controls they are drawn through our GDI and registered with the window system on first use.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/window/DialogConstants.h"

// Notification codes every common control sends.
constexpr UINT NM_CLICK = 0U - 2U;
// Each code is a small negative number stored as a UINT: 0U - 3U wraps to 0xFFFFFFFD, which a
// receiver reading NMHDR::code as int sees as -3.
constexpr UINT NM_DBLCLK = 0U - 3U;
constexpr UINT NM_RETURN = 0U - 4U;
constexpr UINT NM_RCLICK = 0U - 5U;
constexpr UINT NM_SETFOCUS = 0U - 7U;
constexpr UINT NM_KILLFOCUS = 0U - 8U;

// List view styles.
constexpr DWORD LVS_ICON = 0x0000;
// LVS_TYPEMASK picks out the view bits: style & LVS_TYPEMASK equals LVS_REPORT for a report view
// and LVS_ICON (0) for icons.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// List view messages.
constexpr UINT LVM_FIRST = 0x1000;
// Each message is an offset from LVM_FIRST; the W forms take LVITEMW or LVCOLUMNW pointers.
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;
constexpr UINT LVM_EDITLABELW = LVM_FIRST + 118;

// Image list slots named in LVM_GETIMAGELIST and LVM_SETIMAGELIST.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

// Item fields and states.
constexpr UINT LVIF_TEXT = 0x0001;
// LVIF_* bits go in LVITEMW::mask to say which fields a call reads or fills. LVIS_* are state
// bits, with stateMask choosing which of them count, and LVNI_* say what LVM_GETNEXTITEM searches
// for.
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
// An iImage value that means the item shows no image.
constexpr int I_IMAGENONE = -2;

// iSubItem 0 is the item itself and higher values are its report columns; cchTextMax is the buffer
// size in characters when text is read back.
struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
using LPLVITEMW = LVITEMW*;

// Columns.
constexpr UINT LVCF_FMT = 0x0001;
// LVCF_* bits fill LVCOLUMNW::mask, and LVCFMT_* values go in fmt.
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
// Special widths for LVM_SETCOLUMNWIDTH: fit the contents, or fit both the contents and the header
// text.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
using LPLVCOLUMNW = LVCOLUMNW*;

// Hit tests and item rectangles.
constexpr UINT LVHT_NOWHERE = 0x0001;
// LVHT_* bits fill LVHITTESTINFO::flags; LVHT_ONITEM is a mask over the item bits, so test flags &
// LVHT_ONITEM. LVIR_* choose the part that LVM_GETITEMRECT measures.
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;

// pt is in the list view's client coordinates; the result comes back in flags, iItem and iSubItem.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

// LVM_SORTITEMS compares two items' lParam values; the third argument is the caller's.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// List view notifications.
constexpr UINT LVN_FIRST = 0U - 100U;
// Codes count down from LVN_FIRST, so LVN_ITEMCHANGED is the UINT form of -101.
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
constexpr UINT LVN_BEGINLABELEDITW = LVN_FIRST - 75;
constexpr UINT LVN_ENDLABELEDITW = LVN_FIRST - 76;

// uChanged holds LVIF_* bits naming what changed; uOldState and uNewState hold LVIS_* bits.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view.
struct NMITEMACTIVATE {
  // Starts with the same fields as NMLISTVIEW and adds uKeyFlags at the end.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};

// wVKey holds the virtual-key code pressed in the list.
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

// Pairs the notification header with an LVITEMW that describes the item concerned, as the
// label-edit notifications use it.
struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};

// The column header of a report view.
constexpr UINT HDM_FIRST = 0x1200;
// HDN codes count down from HDN_FIRST, the UINT form of -300; NMHEADERW::iItem names the column.
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDN_FIRST = 0U - 300U;
constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;
constexpr UINT HDN_ENDTRACKW = HDN_FIRST - 27;

struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  void* pitem;
};

// Date and time picker styles, messages and notifications.
constexpr DWORD DTS_UPDOWN = 0x0001;
// DTS_SHORTDATEFORMAT is 0, the default format; DTS_TIMEFORMAT (0x0009) includes DTS_UPDOWN's bit.
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
// DTM_FIRST is the same value as LVM_FIRST, so what a message means depends on the class that
// receives it.
constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_SETFORMATW = DTM_FIRST + 50;
// GDT_* report whether a date is held: DTM_GETSYSTEMTIME returns them and
// NMDATETIMECHANGE::dwFlags carries them, with GDT_NONE meaning no date.
constexpr DWORD GDT_ERROR = 0xFFFFFFFF;
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr UINT DTN_DATETIMECHANGE = 0U - 759U;

// Sent with DTN_DATETIMECHANGE; st holds the date when dwFlags is GDT_VALID.
struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;
  SYSTEMTIME st;
};
