/*
 * Checks the module table behind LoadLibraryW, GetProcAddress and FreeLibrary. user32 is found
 * under any case, with or without its extension, and one of its exports is looked up by name and
 * called. Unknown modules, names and ordinals fail with their own last-error codes. Each
 * successful load takes one use, so each load here is freed again, and the last test shows that
 * once no use is left the handle stops working.
 */
#include "platform/base/Errors.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"
#include "platform/window/Modules.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

using SetLayeredFn = BOOL (*)(HWND, COLORREF, BYTE, DWORD);

}  // namespace

TEST_F(WindowTest, LayeringFunctionIsFoundByNameInUser32AndWorks) {
  HMODULE user32 = LoadLibraryW(u"User32.DLL");
  ASSERT_NE(user32, nullptr);
  // Every spelling of the name gives the same module.
  for (LPCWSTR name : {u"user32.dll", u"USER32.DLL", u"user32", u"User32"}) {
    // Each load adds a use even when it returns the same handle, so the loop frees each one again
    // and only the first use remains.
    HMODULE again = LoadLibraryW(name);
    EXPECT_EQ(again, user32) << zurerer::ToUtf8(name);
    EXPECT_TRUE(FreeLibrary(again));
  }
  auto set = reinterpret_cast<SetLayeredFn>(GetProcAddress(user32, "SetLayeredWindowAttributes"));
  ASSERT_NE(set, nullptr);
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, RGB(255, 255, 255), nullptr, WS_EX_LAYERED);
  // Both flags are passed, so the readback below must return the colour key and the alpha of 153
  // unchanged.
  EXPECT_TRUE(set(w, RGB(255, 255, 255), 153, LWA_COLORKEY | LWA_ALPHA));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 255, 255));
  EXPECT_EQ(alpha, 153);
  EXPECT_EQ(flags, LWA_COLORKEY | LWA_ALPHA);
  EXPECT_TRUE(FreeLibrary(user32));
}

TEST_F(WindowTest, MissingModulesAndFunctionsGiveNullWithTheirErrors) {
  // Kernel32 is not loadable here, and an empty name, a doubled extension and full paths are all
  // refused with ERROR_MOD_NOT_FOUND.
  for (LPCWSTR name : {u"Kernel32.dll", u"", u"user32.dll.dll", u"/usr/lib/user32.dll", u"C:\\Windows\\user32.dll"}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(name), nullptr) << zurerer::ToUtf8(name);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << zurerer::ToUtf8(name);
  }
  HMODULE user32 = LoadLibraryW(u"user32.dll");
  ASSERT_NE(user32, nullptr);
  // Names are exact; an ordinal is no name.
  for (LPCSTR name : {"setlayeredwindowattributes", "SetLayeredWindowAttributesX", "", "UpdateLayeredWindow",
                      reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(2))}) {
    // UpdateLayeredWindow is not found in this module, and the value 2 is an ordinal, which this
    // lookup rejects like any unknown name.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(user32, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  SetLastError(0);
  // The program's own module has no such export, so a lookup searches only the module it is given.
  EXPECT_EQ(GetProcAddress(zurerer::ProgramModuleHandle(), "SetLayeredWindowAttributes"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(user32));
}

TEST_F(WindowTest, ModuleUsesAreCountedAndAFreedModuleIsGone) {
  HMODULE first = LoadLibraryW(u"user32.dll");
  HMODULE second = LoadLibraryW(u"user32.dll");
  ASSERT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  // first and second are one handle; after one FreeLibrary the remaining use keeps the export
  // reachable.
  EXPECT_NE(GetProcAddress(second, "SetLayeredWindowAttributes"), nullptr);  // one use is left
  EXPECT_TRUE(FreeLibrary(second));
  SetLastError(0);
  // With no use left the handle itself is invalid, so both the lookup and a further FreeLibrary
  // fail with ERROR_INVALID_HANDLE instead of ERROR_PROC_NOT_FOUND.
  EXPECT_EQ(GetProcAddress(first, "SetLayeredWindowAttributes"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(nullptr));
}
