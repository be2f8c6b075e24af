/*
 * Tests thin control wrappers by creating each control as a child of a popup parent. Each test
 * checks that member calls reach the control and that its state is reported back. The cases cover
 * edit text and selection, owner-drawn and check buttons, images on buttons and statics, combo box
 * items, slider and spin ranges, and tooltip tools. Each test ends by destroying the parent, which
 * takes the remaining child windows with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/controls/CButton.h"
#include "framework/ui/controls/CComboBox.h"
#include "framework/ui/controls/CEdit.h"
#include "framework/ui/controls/CSliderCtrl.h"
#include "framework/ui/controls/CSpinButtonCtrl.h"
#include "framework/ui/controls/CToolTipCtrl.h"
#include "framework/ui/controls/CStatic.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowTesting.h"

namespace wt = zurerer::window::testing;

namespace {

class RecordingButton : public CButton {
 public:
  std::vector<UINT> states;
  // Records the item state of each owner-draw request instead of painting anything.
  void DrawItem(LPDRAWITEMSTRUCT item) override { states.push_back(item->itemState); }
};

TEST(ControlWrappers, EditMembersDriveTheEditControl) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 100), &parent, 7));
  EXPECT_EQ(edit.GetDlgCtrlID(), 7);
  // TRUE lets the replacement be undone, which CanUndo then confirms.
  edit.ReplaceSel(u"one\r\ntwo", TRUE);
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_TRUE(edit.CanUndo());
  // Selects "ne" in "one"; replacing that selection with X below gives "oX".
  edit.SetSel(1, 3);
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  // With no arguments, start and end come back packed, with start in the low word.
  EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(1, 3)));
  edit.ReplaceSel(u"X");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(u"oX\r\ntwo"));
  // The range 0 to -1 selects all the text, which Clear then removes.
  edit.SetSel(0, -1);
  edit.Clear();
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  edit.LimitText(5);
  EXPECT_EQ(edit.GetLimitText(), 5u);
  EXPECT_TRUE(edit.SetReadOnly(TRUE));
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  edit.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ControlWrappers, OwnerDrawnButtonDrawsThroughDrawItem) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  RecordingButton button;
  ASSERT_TRUE(button.Create(u"", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 9));
  wt::PumpMessages();
  // The first paint calls DrawItem with no state bits set.
  ASSERT_EQ(button.states, (std::vector<UINT>{0}));
  button.SetState(TRUE);
  wt::PumpMessages();
  // Pushing the button redraws it with the selected state.
  EXPECT_EQ(button.states.back(), static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(button.GetState() & BST_PUSHED, BST_PUSHED);
  EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW));
  button.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ControlWrappers, CheckBoxAndImagesOfButtonsAndStatics) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CButton check;
  ASSERT_TRUE(check.Create(u"Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 100, 30), &parent, 3));
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), 1);
  // Changes the style from automatic check box to plain check box.
  check.SetButtonStyle(BS_CHECKBOX);
  EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_CHECKBOX));
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  CButton imageButton;
  ASSERT_TRUE(imageButton.Create(u"", WS_VISIBLE | BS_BITMAP, CRect(10, 40, 50, 70), &parent, 4));
  // SetBitmap returns the image it replaces, and there is none yet.
  EXPECT_EQ(imageButton.SetBitmap(bitmap), nullptr);
  EXPECT_EQ(imageButton.GetBitmap(), bitmap);
  EXPECT_EQ(imageButton.GetIcon(), nullptr);
  CStatic picture;
  ASSERT_TRUE(picture.Create(nullptr, WS_VISIBLE | SS_BITMAP, CRect(60, 40, 100, 70), &parent));
  EXPECT_EQ(picture.SetBitmap(bitmap), nullptr);
  EXPECT_EQ(picture.GetBitmap(), bitmap);
  // Created with no id argument, the static reports this id.
  EXPECT_EQ(picture.GetDlgCtrlID(), 0xFFFF);
  parent.DestroyWindow();
  DeleteObject(bitmap);
}

TEST(ControlWrappers, ComboBoxItemsAndChoice) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 120), &parent, 11));
  EXPECT_EQ(combo.AddString(u"Zurerer files"), 0);
  EXPECT_EQ(combo.AddString(u"All files"), 1);
  // With no sort style, strings keep their place: Pictures goes in at 1 and All files moves to 2.
  EXPECT_EQ(combo.InsertString(1, u"Pictures"), 1);
  combo.SetItemData(2, 42);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  CString text;
  combo.GetLBText(combo.GetCurSel(), text);
  EXPECT_EQ(text, CString(u"All files"));
  EXPECT_EQ(combo.GetItemData(2), 42u);
  // An index past the end leaves the text empty.
  combo.GetLBText(7, text);
  EXPECT_TRUE(text.IsEmpty());
  combo.ShowDropDown();
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  // Returns the number of strings that remain.
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_EQ(combo.GetCount(), 2);
  combo.ResetContent();
  // Emptying the list also drops the selection.
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  parent.DestroyWindow();
}

TEST(ControlWrappers, SliderSpinAndToolTipMembers) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 40), &parent, 12));
  slider.SetRange(-10, 10, TRUE);
  // 25 lies outside -10..10, so it is clamped to 10.
  slider.SetPos(25);
  int lo = 0;
  int hi = 0;
  slider.GetRange(lo, hi);
  EXPECT_EQ((std::vector<int>{lo, hi, slider.GetPos()}), (std::vector<int>{-10, 10, 10}));
  // These setters return the previous page size and line size.
  EXPECT_EQ(slider.SetPageSize(4), 20);
  EXPECT_EQ(slider.GetPageSize(), 4);
  EXPECT_EQ(slider.SetLineSize(2), 1);
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(10, 50, 80, 72), &parent, 13));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(80, 50, 96, 72), &parent, 14));
  // No buddy was set before, so the previous one is null.
  EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
  EXPECT_EQ(spin.GetBuddy()->m_hWnd, buddy.m_hWnd);
  spin.SetRange32(-5, 5);
  // UDS_SETBUDDYINT writes the position into the buddy edit as text.
  spin.SetPos32(-3);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, CString(u"-3"));
  EXPECT_EQ(spin.GetPos(), -3);
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&parent));
  EXPECT_TRUE(tip.AddTool(&slider, u"Volume"));
  CRect area(0, 0, 50, 50);
  // The second tool covers a rectangle of the parent and has id 7.
  EXPECT_TRUE(tip.AddTool(&parent, u"Corner", &area, 7));
  EXPECT_EQ(tip.GetToolCount(), 2);
  tip.DelTool(&slider);
  EXPECT_EQ(tip.GetToolCount(), 1);
  // Returns the earlier width, which is -1 before any width was set.
  EXPECT_EQ(tip.SetMaxTipWidth(200), -1);
  tip.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
