// Golden bytes of the standard binary forms that the resource compiler writes.
#include <gtest/gtest.h>

#include "tests/platform/resource/RcTestSupport.h"

using zurerer::rc::RcName;
using zurerer::test::CompileFiles;
using zurerer::test::CompileText;
using zurerer::test::ExpectedBytes;
using zurerer::test::ResourceBytes;

namespace {

// Uses EXPECT rather than ASSERT so it can return a value; after a failed compile the lookup
// yields an empty vector and the byte comparison fails too.
std::vector<std::uint8_t> Compiled(const std::string& script, std::uint16_t type, std::uint16_t name) {
  auto result = CompileText(script);
  EXPECT_TRUE(result.ok) << result.error;
  return ResourceBytes(result, RcName::Id(type), RcName::Id(name));
}

}  // namespace

TEST(RcMenu, TemplateHasPopupEndAndOptionWords) {
  auto bytes = Compiled(R"(
1 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open", 301
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 302, GRAYED
    END
    MENUITEM "&Help", 9, HELP
END
)", 4, 1);
  // Each item is a flags word, an id word for plain items only, then zero-terminated UTF-16 text.
  ExpectedBytes e;
  e.Word(0).Word(0);                      // version 0, header size 0
  e.Word(0x0010).Text(u"&File");          // MF_POPUP, no id
  e.Word(0x0000).Word(301).Text(u"&Open");
  e.Word(0x0000).Word(0).Text(u"");       // separator
  e.Word(0x0081).Word(302).Text(u"E&xit");  // MF_GRAYED | MF_END
  e.Word(0x4080).Word(9).Text(u"&Help");    // MF_HELP | MF_END
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcMenu, ExtendedTemplateAlignsItemsAndCarriesPopupHelpIds) {
  auto bytes = Compiled(R"(
2 MENUEX
BEGIN
    POPUP "Ed", 40, 0, 0, 77
    BEGIN
        MENUITEM "Cut", 41, MFT_STRING, MFS_GRAYED
        MENUITEM SEPARATOR
    END
END
)", 4, 2);
  ExpectedBytes e;
  // MENUEX header: version 1, offset 4 to the first item, and a help id dword.
  e.Word(1).Word(4).Dword(0);
  // Each extended item is type, state and id dwords, a flags word, the text and padding to 4
  // bytes; 0x81 is 0x80 (last item) plus 0x01 (popup), and only popups add the help id after the
  // padding.
  e.Dword(0).Dword(0).Dword(40).Word(0x81).Text(u"Ed").Align().Dword(77);  // last, popup
  e.Dword(0).Dword(3).Dword(41).Word(0x00).Text(u"Cut").Align();
  // Type 0x800 is MFT_SEPARATOR, and 0x80 marks it as the popup's last item.
  e.Dword(0x800).Dword(0).Dword(0).Word(0x80).Text(u"").Align();
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcDialog, ExtendedTemplateWithEveryFieldAndControlDefaults) {
  auto bytes = Compiled(R"(
200 DIALOGEX 10, 20, 180, 60
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_SYSMENU
CAPTION "About"
FONT 8, "MS Shell Dlg", 400, 0, 0x1
BEGIN
    LTEXT           "Name:", IDC_STATIC, 7, 7, 40, 8
    EDITTEXT        1001, 50, 5, 100, 14, ES_AUTOHSCROLL | NOT WS_TABSTOP
    CONTROL         "Go", 1002, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 30, 50, 10, WS_EX_CLIENTEDGE
    DEFPUSHBUTTON   "OK", IDOK, 123, 40, 50, 14
    CONTROL         "", 1003, "SysListView32", 0, 7, 45, 20, 10
END
)", 5, 200);
  ExpectedBytes e;
  // The extended header starts with version 1 and 0xFFFF, then help id and extended style.
  e.Word(1).Word(0xFFFF).Dword(0).Dword(0);
  e.Dword(0x80C800C0);  // the STYLE, plus WS_CAPTION for the caption
  // Five controls, then x, y, width and height in dialog units.
  e.Word(5).Word(10).Word(20).Word(180).Word(60);
  e.Word(0).Word(0).Text(u"About");
  // Point size, weight 400, italic byte 0 and charset byte 1 from the FONT line, then the face
  // name.
  e.Word(8).Word(400).Byte(0).Byte(1).Text(u"MS Shell Dlg");
  e.Align().Dword(0).Dword(0).Dword(0x50020000);  // WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
  // IDC_STATIC's -1 becomes 0xFFFFFFFF in the dword id; 0xFFFF then 0x82 names the predefined
  // static class; the last word is the empty creation data.
  e.Word(7).Word(7).Word(40).Word(8).Dword(0xFFFFFFFF).Word(0xFFFF).Word(0x82).Text(u"Name:").Word(0);
  e.Align().Dword(0).Dword(0).Dword(0x50800080);  // WS_BORDER | ES_AUTOHSCROLL, tab stop cleared
  e.Word(50).Word(5).Word(100).Word(14).Dword(1001).Word(0xFFFF).Word(0x81).Text(u"").Word(0);
  // WS_EX_CLIENTEDGE is 0x200; style 0x50010003 is WS_CHILD | WS_VISIBLE (0x50000000), WS_TABSTOP
  // (0x10000) and BS_AUTOCHECKBOX (3).
  e.Align().Dword(0).Dword(0x200).Dword(0x50010003);
  e.Word(7).Word(30).Word(50).Word(10).Dword(1002).Word(0xFFFF).Word(0x80).Text(u"Go").Word(0);
  // DEFPUSHBUTTON adds BS_DEFPUSHBUTTON (1) and a tab stop; IDOK is 1.
  e.Align().Dword(0).Dword(0).Dword(0x50010001);
  e.Word(123).Word(40).Word(50).Word(14).Dword(1).Word(0xFFFF).Word(0x80).Text(u"OK").Word(0);
  e.Align().Dword(0).Dword(0).Dword(0x50000000);
  // A class that is not predefined is written as text instead of 0xFFFF and an atom.
  e.Word(7).Word(45).Word(20).Word(10).Dword(1003).Text(u"SysListView32").Text(u"").Word(0);
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcDialog, ClassicTemplateUsesWordIdsAndDefaultStyle) {
  auto bytes = Compiled(R"(
7 DIALOG 0, 0, 100, 50
MENU 12
FONT 9, "Tahoma"
BEGIN
    ICON 40, -1, 5, 6
    CTEXT "Hi", 3, 1, 2, 30, 8
END
)", 5, 7);
  ExpectedBytes e;
  // The classic header starts with style, extended style and a control count word.
  e.Dword(0x80880040).Dword(0).Word(2);  // WS_POPUP | WS_BORDER | WS_SYSMENU | DS_SETFONT
  e.Word(0).Word(0).Word(100).Word(50);
  // The menu id is an ordinal, 0xFFFF then 12; class 0 and an empty caption follow.
  e.Word(0xFFFF).Word(12).Word(0).Text(u"");
  // Classic FONT carries only the point size and face.
  e.Word(9).Text(u"Tahoma");
  // Classic controls put style first; SS_ICON is 3, width and height stay 0 as written, and the id
  // -1 is stored as the word 0xFFFF.
  e.Align().Dword(0x50000003).Dword(0).Word(5).Word(6).Word(0).Word(0).Word(0xFFFF);
  e.Word(0xFFFF).Word(0x82).Word(0xFFFF).Word(40).Word(0);
  // CTEXT is SS_CENTER (1) with WS_GROUP (0x20000).
  e.Align().Dword(0x50020001).Dword(0).Word(1).Word(2).Word(30).Word(8).Word(3);
  e.Word(0xFFFF).Word(0x82).Text(u"Hi").Word(0);
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcStringTable, BlocksOfSixteenWithLengthPrefixes) {
  auto result = CompileText(R"(
STRINGTABLE
BEGIN
    17, "A"
    19  "Tab\there ""q"" \\x"
    32  L"\x4e2d"
END
)");
  ASSERT_TRUE(result.ok) << result.error;
  ExpectedBytes block2;  // ids 16..31
  std::u16string tab = u"Tab\there \"q\" \\x";
  // Slot 16 is empty, 17 holds "A", 18 is empty and 19 holds the escaped text.
  block2.Word(0).Word(1).Word(u'A').Word(0).Word(static_cast<std::uint16_t>(tab.size()));
  for (char16_t c : tab) block2.Word(c);
  for (int i = 20; i < 32; ++i) block2.Word(0);
  EXPECT_EQ(ResourceBytes(result, RcName::Id(6), RcName::Id(2)), block2.Bytes());
  ExpectedBytes block3;  // ids 32..47
  block3.Word(1).Word(0x4E2D);
  for (int i = 33; i < 48; ++i) block3.Word(0);
  EXPECT_EQ(ResourceBytes(result, RcName::Id(6), RcName::Id(3)), block3.Bytes());
  ASSERT_EQ(result.resources.size(), 2u);
  EXPECT_EQ(result.resources[0].language, 0x0409);  // US English unless the script says otherwise
}

TEST(RcAccelerators, EntriesOfEightBytesWithTheLastFlagged) {
  auto bytes = Compiled(R"(
1 ACCELERATORS
BEGIN
    "^C",  10
    "a",   11
    "z",   12, VIRTKEY, CONTROL, SHIFT
    VK_F1, 13, VIRTKEY, NOINVERT
    65,    14, ASCII, ALT
END
)", 9, 1);
  ExpectedBytes e;
  // Each entry is flags, key, id and a padding word; "^C" becomes control code 3.
  e.Word(0x00).Word(3).Word(10).Word(0);
  e.Word(0x00).Word('a').Word(11).Word(0);
  // VIRTKEY (1), SHIFT (4) and CONTROL (8) make 0x0D, and a virtual-key letter is stored in upper
  // case.
  e.Word(0x0D).Word('Z').Word(12).Word(0);
  // VK_F1 is 0x70; NOINVERT (2) with VIRTKEY gives 3.
  e.Word(0x03).Word(0x70).Word(13).Word(0);
  // ALT is 0x10 and 0x80 flags the table's last entry.
  e.Word(0x90).Word(65).Word(14).Word(0);
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcToolbar, ButtonsAndSeparators) {
  auto bytes = Compiled("178 TOOLBAR 16, 15\nBEGIN\n BUTTON 100\n SEPARATOR\n BUTTON 101\nEND\n", 241, 178);
  ExpectedBytes e;
  // Version 1, button width and height, three items, with the separator stored as id 0.
  e.Word(1).Word(16).Word(15).Word(3).Word(100).Word(0).Word(101);
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcVersionInfo, BlocksAreLengthPrefixedAndDwordAligned) {
  auto bytes = Compiled(R"(
1 VERSIONINFO
FILEVERSION 1,5,25,0
PRODUCTVERSION 1,5,25,7
FILEFLAGSMASK 0x3fL
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904b0"
        BEGIN
            VALUE "ProductName", "Zu"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
)", 16, 1);
  ExpectedBytes e;
  // Lengths build from the inside out: 6 header bytes plus 32 for the key is 38, aligned to 40,
  // plus the 52-byte fixed info is 92, plus 98 for StringFileInfo is 190, aligned to 192, plus 68
  // for VarFileInfo is 260.
  e.Word(260).Word(52).Word(0).Text(u"VS_VERSION_INFO").Align();
  // Each version dword pairs two numbers high then low: 1,5 is 0x00010005 and 25,0 is 0x00190000.
  e.Dword(0xFEEF04BD).Dword(0x10000).Dword(0x00010005).Dword(0x00190000).Dword(0x00010005).Dword(0x00190007);
  e.Dword(0x3F).Dword(0).Dword(0x40004).Dword(1).Dword(0).Dword(0).Dword(0);
  // 6 + 30 bytes for the key is 36, plus the 62-byte child block gives 98; type 1 marks text.
  e.Word(98).Word(0).Word(1).Text(u"StringFileInfo").Align();
  e.Word(62).Word(0).Word(1).Text(u"040904b0").Align();
  // The value length 3 counts the UTF-16 units of "Zu" with its zero; 6 + 24 aligned to 32, plus 6
  // value bytes, is 38.
  e.Word(38).Word(3).Word(1).Text(u"ProductName").Align().Text(u"Zu").Align();
  e.Word(68).Word(0).Word(1).Text(u"VarFileInfo").Align();
  // Type 0 marks binary data, whose length 4 counts bytes.
  e.Word(36).Word(4).Word(0).Text(u"Translation").Align().Word(0x409).Word(1200);
  EXPECT_EQ(bytes, e.Bytes());
}

TEST(RcFiles, BitmapIconCursorAndRawTypes) {
  ExpectedBytes dib;  // a 2x1 32-bit DIB
  dib.Dword(40).Dword(2).Dword(1).Word(1).Word(32).Dword(0).Dword(8).Dword(0).Dword(0).Dword(0).Dword(0);
  dib.Dword(0x00FF0000).Dword(0x0000FF00);
  ExpectedBytes bmp;
  // File size 14 + 48 covers the file header, info header and pixels; bits start at 54.
  bmp.Byte('B').Byte('M').Dword(14 + 48).Dword(0).Dword(54).Raw(dib.Bytes());

  ExpectedBytes iconImage;  // 16x16, 1 bit: header, two colours, XOR and AND masks
  // The header height 32 is twice the 16 rows, counting the XOR and AND masks.
  iconImage.Dword(40).Dword(16).Dword(32).Word(1).Word(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  iconImage.Dword(0).Dword(0xFFFFFF);
  // 16 rows of XOR mask then 16 of AND mask, each row padded to one dword.
  for (int i = 0; i < 32; ++i) iconImage.Dword(0x0000FF00u + i);
  std::uint32_t imageSize = static_cast<std::uint32_t>(iconImage.Bytes().size());
  ExpectedBytes ico;
  // One 16-byte directory entry after the 6-byte header puts the image at offset 22.
  ico.Word(0).Word(1).Word(1).Byte(16).Byte(16).Byte(2).Byte(0).Word(0).Word(0).Dword(imageSize).Dword(22);
  ico.Raw(iconImage.Bytes());
  ExpectedBytes cur;
  // Type 2 marks a cursor file, whose entry holds the hot spot 15, 3 where an icon has planes and
  // bit count.
  cur.Word(0).Word(2).Word(1).Byte(16).Byte(16).Byte(2).Byte(0).Word(15).Word(3).Dword(imageSize).Dword(22);
  cur.Raw(iconImage.Bytes());

  auto str = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
  auto result = CompileFiles({{"Test.rc",
                               "14000 BITMAP \"pics\\\\tex.bmp\"\n"
                               "28040 ICON \"page.ico\"\n"
                               "28356 CURSOR \"hand.cur\"\n"
                               "178 PNG \"bar.png\"\n"
                               "LOGO \"CompsRes\" \"bar.png\"\n"},
                              {"pics/tex.bmp", str(bmp.Bytes())},
                              {"page.ico", str(ico.Bytes())},
                              {"hand.cur", str(cur.Bytes())},
                              {"bar.png", "\x89PNG\r\n\x1a\n-raw-"}});
  ASSERT_TRUE(result.ok) << result.error;
  // The bitmap resource keeps only the DIB, without the 14-byte file header.
  EXPECT_EQ(ResourceBytes(result, RcName::Id(2), RcName::Id(14000)), dib.Bytes());

  // Images go under type 3 with ids counted from 1, while the group under type 14 keeps the
  // script's id.
  EXPECT_EQ(ResourceBytes(result, RcName::Id(3), RcName::Id(1)), iconImage.Bytes());
  ExpectedBytes iconGroup;
  // The group entry ends with the image's id word instead of a file offset.
  iconGroup.Word(0).Word(1).Word(1).Byte(16).Byte(16).Byte(2).Byte(0).Word(1).Word(1).Dword(imageSize).Word(1);
  EXPECT_EQ(ResourceBytes(result, RcName::Id(14), RcName::Id(28040)), iconGroup.Bytes());

  ExpectedBytes cursorImage;
  // A cursor image is stored with its hot spot words in front.
  cursorImage.Word(15).Word(3).Raw(iconImage.Bytes());
  EXPECT_EQ(ResourceBytes(result, RcName::Id(1), RcName::Id(1)), cursorImage.Bytes());
  ExpectedBytes cursorGroup;
  // The cursor group entry holds width 16 and height 32 as words, and its size grows by the 4 hot
  // spot bytes.
  cursorGroup.Word(0).Word(2).Word(1).Word(16).Word(32).Word(1).Word(1).Dword(imageSize + 4).Word(1);
  EXPECT_EQ(ResourceBytes(result, RcName::Id(12), RcName::Id(28356)), cursorGroup.Bytes());

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', '-', 'r', 'a', 'w', '-'};
  EXPECT_EQ(ResourceBytes(result, RcName::Text(u"PNG"), RcName::Id(178)), png);
  // The lookup with lower-case names still finds "CompsRes" and LOGO.
  EXPECT_EQ(ResourceBytes(result, RcName::Text(u"compsres"), RcName::Text(u"logo")), png);

  // The dependency list names the script and every file it read.
  ASSERT_EQ(result.dependencies.size(), 6u);
  // The script's backslash path is listed with forward slashes.
  EXPECT_NE(result.dependencies[1].find("/pics/tex.bmp"), std::string::npos);
}

TEST(RcDependencyFile, EscapesMakeCharactersAndListsEachFileOnce) {
  std::string text = zurerer::rc::MakeDependencyFile("/b/out.bin", {"/s/My Script.rc", "/s/a$b#.h", "/s/My Script.rc"});
  // Spaces and # get a backslash, $ is doubled, and the repeated script is listed only once.
  EXPECT_EQ(text, "/b/out.bin: \\\n  /s/My\\ Script.rc \\\n  /s/a$$b\\#.h\n");
}
