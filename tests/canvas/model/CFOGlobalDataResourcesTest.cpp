/*
 * Checks the process-wide canvas data: the version flags it reports, the menu fonts it builds from
 * the system menu font, and the bitmaps and cursors it loads from the program's resources. The
 * data comes from FOGetGlobalData, and the textures are present only after FOLoadGlobalResources
 * has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOResources.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/resource/Resources.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WinUser.h"

TEST(CFOGlobalData, VersionFlagsAreThoseOfNtFiveOne) {
  const CFOGlobalData& data = FOGetGlobalData();
  EXPECT_TRUE(data.bWinNT);
  EXPECT_TRUE(data.bWinXP);
  // Every flag for an earlier system version is off.
  for (BOOL flag : {data.bWin32s, data.bWin95, data.bWin98, data.bAfterWin95, data.bWinNT4, data.bWin2000})
    EXPECT_FALSE(flag);
}

TEST(CFOGlobalData, MenuFontsFollowTheSystemMenuFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  // The character set is the one of the screen's default font.
  HDC screen = CreateCompatibleDC(nullptr);
  // GetTextCharsetInfo on a fresh memory DC gives the character set that both menu fonts are
  // expected to use.
  const int charset = GetTextCharsetInfo(screen, nullptr, 0);
  DeleteDC(screen);
  const CFOGlobalData& data = FOGetGlobalData();
  LOGFONTW plain{}, bold{};
  ASSERT_EQ(GetObjectW(data.fontMenu, sizeof(plain), &plain), static_cast<int>(sizeof(plain)));
  ASSERT_EQ(GetObjectW(data.fontMenuBold, sizeof(bold), &bold), static_cast<int>(sizeof(bold)));
  for (const LOGFONTW* font : {&plain, &bold}) {
    EXPECT_EQ(font->lfHeight, metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(font->lfItalic, metrics.lfMenuFont.lfItalic);
    EXPECT_EQ(font->lfWidth, 0);
    EXPECT_EQ(font->lfCharSet, charset);
    EXPECT_EQ(std::u16string(font->lfFaceName), std::u16string(metrics.lfMenuFont.lfFaceName));
  }
  EXPECT_EQ(plain.lfWeight, metrics.lfMenuFont.lfWeight);
  // Only the weight differs: the bold font is fixed at 700, while the plain font keeps the system
  // weight.
  EXPECT_EQ(bold.lfWeight, 700);
}

TEST(FOResources, TexturesAndShapeCursorsLoadFromTheProgramResources) {
  // The test is skipped rather than failed when the first texture bitmap is not linked into the
  // program.
  if (FindResourceW(nullptr, MAKEINTRESOURCEW(14000), RT_BITMAP) == nullptr)
    GTEST_SKIP() << "the canvas textures are not among the program's linked resources yet";
  FOLoadGlobalResources();
  const CFOGlobalData& data = FOGetGlobalData();
  EXPECT_TRUE(data.bTexturesLoaded);
  // The first 30 texture slots must each hold a bitmap with a positive size.
  for (int i = 0; i < 30; ++i) {
    BITMAP info{};
    ASSERT_EQ(GetObjectW(data.textures[i], sizeof(info), &info), static_cast<int>(sizeof(info))) << i;
    EXPECT_GT(info.bmWidth, 0) << i;
    EXPECT_GT(info.bmHeight, 0) << i;
  }
  for (UINT id : FO_CURSOR_IDS) {
    HCURSOR cursor = FOLoadResourceCursor(id);
    ASSERT_NE(cursor, nullptr) << id;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info)) << id;
    EXPECT_FALSE(info.fIcon);
    // GetIconInfo creates copies of the cursor's bitmaps, so they are deleted here to avoid
    // leaking GDI objects.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    EXPECT_EQ(FOLoadResourceCursor(id), cursor) << id;  // shared: loaded once
  }
}

TEST(FOResources, MissingResourcesGiveNoPicture) {
  EXPECT_EQ(FOLoadResourceBitmap(1), nullptr);
  EXPECT_EQ(FOLoadResourceCursor(1), nullptr);
  // A missing id gives null for bitmaps and cursors, but the arrow cursor loads regardless.
  EXPECT_NE(FOLoadArrowCursor(), nullptr);
}
