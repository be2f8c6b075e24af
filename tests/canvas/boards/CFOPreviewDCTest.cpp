/*
 * Checks two off-screen drawing paths by reading pixels back: a board rendered into a bitmap the
 * size of its canvas, and CFOMemDC, which buffers drawing and copies it to its target DC when it
 * is destroyed. A buffer given a null target is expected to throw CResourceException.
 */
#include <gtest/gtest.h>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPreviewDC.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/core/CException.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

TEST(CFOPreviewDC, BoardRendersIntoABitmapOfItsCanvas) {
  CFODataModel model;
  model.SetCanvasRect(CRect(0, 0, 800, 600));
  model.SetSettingC(0);  // no page shadow
  model.GetFormProperties()->SetBorder(FALSE);
  FOPtr<CFORectShape> rect(new CFORectShape());
  rect->Create(CRect(100, 100, 200, 200));
  CFOPropertyValue red;
  red.m_nType = CFOPropertyValue::TypeColor;
  red.m_crValue = RGB(255, 0, 0);
  rect->SetPropValue(P_ID_FILL_COLOR, red);
  CFOPropertyValue solid;
  solid.m_nType = CFOPropertyValue::TypeInt;
  solid.m_nValue = 1;
  rect->SetPropValue(P_ID_FILL_TYPE, solid);
  // The fill colour and fill type, set as property values, are applied to the shape by
  // UpdateFromProperties.
  rect->UpdateFromProperties();
  model.InsertShape(rect.Get());

  CFOPreviewBitmap bitmap;
  model.RenderToBitmap(bitmap);
  BITMAP info{};
  ASSERT_NE(bitmap.GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 800);
  EXPECT_EQ(info.bmHeight, 600);

  // The preview DC is gone: the bitmap can go into another DC.
  HDC dc = CreateCompatibleDC(nullptr);
  // Selecting succeeds only if no other DC still holds the bitmap.
  HGDIOBJ old = SelectObject(dc, bitmap.GetSafeHandle());
  ASSERT_NE(old, nullptr);
  // Red inside, a black border on the shape's left edge at x = 100, and white just outside it.
  EXPECT_EQ(GetPixel(dc, 150, 150), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 100, 150), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 99, 150), RGB(255, 255, 255));
  // Everything away from the shape is white.
  int stray = 0;
  // Sampled every third pixel; a band 5 pixels wide around the shape is skipped so its border does
  // not count.
  for (int y = 0; y < 600; y += 3)
    for (int x = 0; x < 800; x += 3) {
      const bool nearShape = x >= 95 && x <= 205 && y >= 95 && y <= 205;
      if (!nearShape && GetPixel(dc, x, y) != RGB(255, 255, 255)) ++stray;
    }
  EXPECT_EQ(stray, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST(CFOMemDC, BufferedDrawingReachesTheTargetWhenTheBufferGoes) {
  HDC screen = GetDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(screen, 100, 50);
  ReleaseDC(nullptr, screen);
  CDC dc;
  dc.Attach(CreateCompatibleDC(nullptr));
  HGDIOBJ old = SelectObject(dc.GetSafeHdc(), target);
  const RECT all{0, 0, 100, 50};
  FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  {
    CFOMemDC buffer(&dc, CRect(0, 0, 100, 50));
    const RECT spot{10, 10, 20, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Drawn only into the buffer: the target stays white at (15, 15) until the buffer is
    // destroyed.
    FillRect(buffer.GetSafeHdc(), &spot, red);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 15, 15), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(buffer.GetSafeHdc(), 15, 15), RGB(255, 0, 0));
  }
  // The buffer's whole 100 by 50 area is copied over the target, so pixels it never filled come
  // out black. That includes (20, 20), which FillRect leaves out because it excludes the right and
  // bottom edges.
  EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 20, 20), RGB(0, 0, 0));  // the buffer's own ground
  EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 9, 9), RGB(0, 0, 0));
  SelectObject(dc.GetSafeHdc(), old);
  DeleteObject(target);
}

TEST(CFOMemDC, NullTargetIsAResourceFailure) {
  bool thrown = false;
  try {
    CFOMemDC buffer(nullptr, CRect(0, 0, 10, 10));
  } catch (CResourceException* e) {
    thrown = true;
    e->Delete();
  }
  // Building a buffer with no target throws CResourceException.
  EXPECT_TRUE(thrown);
}
