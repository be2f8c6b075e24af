/*
 * Builds the shared scaffolding for pane tests and takes it apart again. SetUp makes a lecture
 * document joined to a view and a frame that is the main window. It also creates a popup host
 * window and an empty folder for the current test, and every helper relies on those members. The
 * helpers write files into that folder, save and reopen the lecture, find list rows on the screen
 * and press keys. One helper compares a pane's top band on the screen with an off-screen drawing
 * by the visual manager.
 */
#include "tests/tools/PaneTestSupport.h"

#include <cstdio>
#include <filesystem>

#include "app/ProgramClasses.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CDC.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/CommonControls.h"
#include "platform/window/WindowTesting.h"
#include "platform/services/ServicesTesting.h"

namespace toolstest {

namespace wt = zurerer::window::testing;

void PaneTest::SetUp() {
  ToolsTest::SetUp();
  // A saved lecture is read back by its classes' names.
  RegisterProgramClasses();
  zurerer::services::testing::ClearSpawnedPrograms();
  // The folder is named after the running test so tests do not share files, and it is wiped and
  // recreated so leftovers from an earlier run are gone.
  folder_ = TempPath(std::string("panes-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  frame_ = new CFrameWnd;
  ASSERT_TRUE(frame_->Create(nullptr, u"Lecture"));
  doc_ = std::make_unique<CZurererDoc>();
  // With auto-delete off, detaching the last view in TearDown does not delete the document, and
  // doc_ stays its only owner.
  doc_->m_bAutoDelete = FALSE;
  doc_->OnNewDocument();
  doc_->AddView(&view_);
  frame_->SetActiveView(&view_, FALSE);
  app_.m_pMainWnd = frame_;
  // The host is the pane size plus 4 pixels each way, so 241 by 404, placed at screen position
  // (100, 50).
  ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), u"Panes", WS_POPUP | WS_VISIBLE, 100, 50, kPaneWidth + 4,
                             kPaneHeight + 4, nullptr, nullptr));
}

void PaneTest::TearDown() {
  host_.DestroyWindow();
  app_.m_pMainWnd = nullptr;
  frame_->SetActiveView(nullptr, FALSE);
  // The member view is detached before doc_ is reset, so the document keeps no pointer to it.
  doc_->RemoveView(&view_);
  ToolsTest::TearDown();
  doc_.reset();
}

std::string PaneTest::WriteFile(const std::string& name, const std::string& bytes) const {
  const std::string path = folder_ + "/" + name;
  // If the file cannot be opened, nothing is written but the path is still returned, and any
  // failure shows up in the caller's checks.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

std::unique_ptr<CZurererDoc> PaneTest::SavedAndReopened() {
  // The fixed name means a second call overwrites the first save, and a failed save or open is
  // only a non-fatal expectation while the document is still returned.
  const std::string path = folder_ + "/saved.trv";
  EXPECT_TRUE(doc_->OnSaveDocument(Wide(path)));
  auto opened = std::make_unique<CZurererDoc>();
  opened->m_bAutoDelete = FALSE;
  EXPECT_TRUE(opened->OnOpenDocument(Wide(path)));
  return opened;
}

POINT PaneTest::RowPoint(HWND list, int row) {
  // LVM_GETITEMRECT reads which part to measure from the rectangle's left field, so LVIR_LABEL is
  // placed there before sending.
  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  // The point is 5 pixels inside the label and at its vertical middle: a label from y 20 to 36
  // gives y 28.
  POINT p{r.left + 5, (r.top + r.bottom) / 2};
  ClientToScreen(list, &p);
  return p;
}

int PaneTest::TipBoxMismatches(CWnd& pane, const CString& strText) {
  CRect client;
  pane.GetClientRect(&client);
  const CRect band(0, 0, client.Width(), 60);
  CClientDC screen(&pane);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, band.Width(), band.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  // The background is filled for the whole client area, but the 60-pixel-high bitmap keeps only
  // the band.
  CBCGPVisualManager::GetInstance()->OnFillBarBackground(&memory, &pane, client, client);
  CRect tip = band;
  // The text rectangle is shrunk by 5 on every side, so a 237-wide pane gives (5, 5) to (232, 55).
  tip.DeflateRect(5, 5);
  CBCGPVisualManager::GetInstance()->DrawTipText(&memory, tip, strText);
  POINT origin{0, 0};
  ClientToScreen(pane.m_hWnd, &origin);
  int mismatches = 0;
  for (int y = 0; y < band.Height(); ++y)
    for (int x = 0; x < band.Width(); ++x) {
      const COLORREF expected = memory.GetPixel(x, y);
      // COLORREF holds red in its low byte, so the value is repacked with red highest: red 0x12,
      // green 0x34, blue 0x56 gives 0x123456, the form compared against ScreenPixel.
      const std::uint32_t rgb = (GetRValue(expected) << 16) | (GetGValue(expected) << 8) | GetBValue(expected);
      if (wt::ScreenPixel(origin.x + x, origin.y + y) != rgb) ++mismatches;
    }
  // The original bitmap is selected back before the memory DC and the bitmap are destroyed.
  memory.SelectObject(old);
  return mismatches;
}

void PaneTest::Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
}

}  // namespace toolstest
