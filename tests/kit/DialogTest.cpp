#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/ui/CDC.h"
#include "kit/CBCGPDialog.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// A visual manager that fills dialogs with its own colour and notes the sizes it is asked to
// shape windows for.
class RecordingManager : public CBCGPVisualManager {
  DECLARE_DYNCREATE(RecordingManager)

 public:
  static std::vector<CSize>& Regions() {
    static std::vector<CSize> regions;
    return regions;
  }
  BOOL OnFillDialogBackground(CDC* pDC, CWnd*, CRect rect) override {
    pDC->FillSolidRect(&rect, kFill);
    return TRUE;
  }
  BOOL OnSetWindowRegion(CWnd*, CSize sizeWindow) override {
    Regions().push_back(sizeWindow);
    return FALSE;
  }
  static constexpr COLORREF kFill = RGB(12, 34, 56);
};

IMPLEMENT_DYNCREATE(RecordingManager, CBCGPVisualManager)

// A dialog template without controls or font: style, extended style, no items, the rectangle in
// dialog units, no menu, the default class and an empty title.
std::vector<BYTE> DialogBytes(DWORD style, short cx, short cy) {
  std::vector<BYTE> bytes(24, 0);
  std::memcpy(bytes.data(), &style, 4);
  std::memcpy(bytes.data() + 14, &cx, 2);
  std::memcpy(bytes.data() + 16, &cy, 2);
  return bytes;
}

TEST(BCGPDialog, VisualManagerStyleFillsTheBackgroundAndShapesTheFrameAtEachSize) {
  ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(RecordingManager)));
  RecordingManager::Regions().clear();
  std::vector<BYTE> bytes = DialogBytes(WS_POPUP | WS_VISIBLE, 100, 50);
  CBCGPDialog plain, styled;
  styled.EnableVisualManagerStyle(TRUE, TRUE);
  ASSERT_TRUE(plain.CreateIndirect(bytes.data(), bytes.size()));
  ASSERT_TRUE(styled.CreateIndirect(bytes.data(), bytes.size()));
  plain.MoveWindow(0, 300, 200, 100);
  styled.MoveWindow(300, 300, 240, 120);
  plain.UpdateWindow();
  styled.UpdateWindow();
  kittest::Settle();
  EXPECT_EQ(kittest::ScreenColor(300 + 100, 300 + 50), RecordingManager::kFill);
  EXPECT_NE(kittest::ScreenColor(100, 300 + 50), RecordingManager::kFill);
  ASSERT_FALSE(RecordingManager::Regions().empty());
  EXPECT_EQ(RecordingManager::Regions().back(), CSize(240, 120));
  EXPECT_TRUE(styled.IsVisualManagerNCArea());
  EXPECT_FALSE(plain.IsVisualManagerStyle());
  plain.DestroyWindow();
  styled.DestroyWindow();
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}

}  // namespace
