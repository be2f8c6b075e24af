/*
 * Checks CFODataModel::Serialize byte for byte against records built with Expect and the
 * board_test helpers. The tests cover the exact record of a fresh board, a load and store round
 * trip, the trimming of an oversized device mode in the printer block, the refusal of damaged and
 * truncated records, and the default properties supplied when a record has none. Damaged input is
 * built by taking the fresh record and replacing its printer block through WithPrinterBlock. A
 * load counts as refused only when it throws a CArchiveException.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/core/CArchive.h"
#include "platform/base/GlobalMemory.h"
#include "tests/canvas/boards/BoardTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;

namespace {

Bytes StoreBoard(CFODataModel& model) {
  return canvas_test::StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
}

// The fresh board: its head, a count of 1, the class record of the form properties, a form record
// with caption "Caption" and grid 8, and then the empty tail.
Bytes FreshBoardBytes() {
  Expect e;
  board_test::FreshBoardHead(e);
  e.Dword(1).NewClass("CFOFormProperties");
  board_test::FormRecord(e, u"Caption", 8);
  board_test::EmptyBoardTail(e);
  return e.bytes();
}

// The fresh board's record with the printer block replaced.
Bytes WithPrinterBlock(const Expect& block) {
  Bytes bytes = FreshBoardBytes();
  // The 52 bytes cut here are the empty tail's printer block: the names length and the two mode
  // sizes (8), the flags (4) and the ten zeros (40). The tail's leading zero stays.
  bytes.resize(bytes.size() - (8 + 4 + 40));
  bytes.insert(bytes.end(), block.bytes().begin(), block.bytes().end());
  return bytes;
}

// Returns true only when Serialize throws a CArchiveException, which is freed with Delete. A load
// that returns normally gives false, and any other exception propagates.
bool LoadRefused(const Bytes& bytes, CFODataModel& model) {
  try {
    canvas_test::LoadBytes(bytes, [&](CArchive& ar) { model.Serialize(ar); });
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}

}  // namespace

TEST(CFODataModelArchive, FreshBoardStoresItsExactRecord) {
  CFODataModel model;
  const Bytes bytes = StoreBoard(model);
  // This size check makes sure offsets 150 to 199 exist before they are read.
  ASSERT_GE(bytes.size(), 215u);
  EXPECT_EQ(bytes, FreshBoardBytes());
  // Offsets the format names: the class record of the form at 150, its id at 173, style at 199.
  EXPECT_EQ(std::memcmp(bytes.data() + 150, "\xFF\xFF\x01\x00\x11\x00" "CFOFormProperties", 23), 0);
  // 5020 is 0x139C, so its low byte comes first.
  EXPECT_EQ(bytes[173], 0x9C);
  EXPECT_EQ(bytes[199], 102);
}

TEST(CFODataModelArchive, LoadedBoardHasExactlyTheStoredPropertiesAndStoresTheSameBytes) {
  CFODataModel source;
  source.SetHeaderTexts(u"left", u"&p", u"");
  source.SetFooterTexts(u"", u"Total &P", u"right");
  source.SetCanvasRect(CRect(0, 0, 800, 600));
  // A point size of 12, which the loaded board reports below as a header and footer height of 16.
  const int points = 12;
  source.SetHeaderFooterPointSize(&points);
  source.SetSettingC(0);
  CFOPageProperties page;
  page.SetCaption(u"extra");
  source.AddProperties(&page);
  const Bytes bytes = StoreBoard(source);

  CFODataModel loaded;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  // The form properties and the added page properties.
  EXPECT_EQ(loaded.GetPropertiesCount(), 2);
  EXPECT_EQ(loaded.GetHeaderCenter(), CString(u"&p"));
  EXPECT_EQ(loaded.GetFooterRight(), CString(u"right"));
  EXPECT_EQ(loaded.GetCanvasRect(), CRect(0, 0, 800, 600));
  EXPECT_EQ(loaded.GetHeaderFooterHeight(), 16);
  EXPECT_EQ(StoreBoard(loaded), bytes);
}

TEST(CFODataModelArchive, LongStoredModeIsCutTo212BytesPlusItsExtraBytes) {
  Expect block;
  block.Dword(0);
  // The mode sizes 220 and 16 announce 236 raw bytes.
  block.Word(220).Word(16);
  Bytes mode(236);
  // Each byte holds its own index, so every kept byte shows where it came from.
  for (std::size_t i = 0; i < mode.size(); ++i) mode[i] = static_cast<BYTE>(i);
  block.Raw(mode.data(), mode.size());
  block.Dword(3);
  for (int i = 0; i < 10; ++i) block.Dword(0);

  CFODataModel model;
  canvas_test::LoadBytes(WithPrinterBlock(block), [&](CArchive& ar) { model.Serialize(ar); });
  HGLOBAL loaded = model.GetPageSetup().hDevMode;
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(GlobalSize(loaded), 228u);
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(loaded));
  // 212 bytes from the front are kept, bytes 212 to 219 are dropped, and the 16 extra bytes
  // follow, 228 in all.
  Bytes expected(mode.begin(), mode.begin() + 212);
  expected.insert(expected.end(), mode.begin() + 220, mode.end());
  expected[68] = 212;  // the size fields now tell the block's layout
  expected[69] = 0;
  expected[70] = 16;
  expected[71] = 0;
  EXPECT_EQ(Bytes(bytes, bytes + 228), expected);
  GlobalUnlock(loaded);

  // Saved back, exactly the block goes out: never more than was allocated.
  const Bytes again = StoreBoard(model);
  Expect tail;
  // Stored again, the sizes read 212 and 16, followed by exactly those 228 bytes.
  tail.Dword(0).Word(212).Word(16).Raw(expected.data(), expected.size()).Dword(3);
  for (int i = 0; i < 10; ++i) tail.Dword(0);
  ASSERT_GE(again.size(), tail.bytes().size());
  EXPECT_EQ(Bytes(again.end() - static_cast<long>(tail.bytes().size()), again.end()), tail.bytes());
}

TEST(CFODataModelArchive, DamagedRecordsAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  {
    Expect block;  // a names block far beyond what any printer needs
    block.Dword(0x7FFFFFF0).Word(0).Word(0).Dword(3);
    cases.push_back({"huge names", WithPrinterBlock(block)});
  }
  {
    Expect block;  // a names block larger than what remains
    block.Dword(4000).Word(0).Word(0).Dword(3);
    cases.push_back({"names past the end", WithPrinterBlock(block)});
  }
  {
    Expect block;  // a mode larger than what remains
    block.Dword(0).Word(0xFFFF).Word(0xFFFF).Dword(3);
    cases.push_back({"mode past the end", WithPrinterBlock(block)});
  }
  {
    Expect e;  // page properties under the form's id
    board_test::FreshBoardHead(e);
    e.Dword(1).NewClass("CFOPageProperties").Dword(5020).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
    e.String(u"").Dword(0);
    board_test::EmptyBoardTail(e);
    cases.push_back({"page object with id 5020", e.bytes()});
  }
  {
    Expect e;  // form properties under the page's id
    board_test::FreshBoardHead(e);
    e.Dword(1).NewClass("CFOFormProperties");
    Expect form;
    board_test::FormRecord(form, u"", 8);
    Bytes record = form.bytes();
    // The record starts with 5020 = 0x139C in little-endian order. Setting its low byte to 0x96
    // gives 0x1396 = 5030.
    record[0] = 0x96;  // 5030
    e.Raw(record.data(), record.size());
    board_test::EmptyBoardTail(e);
    cases.push_back({"form object with id 5030", e.bytes()});
  }
  {
    Expect e;  // a board where a property object should be
    board_test::FreshBoardHead(e);
    e.Dword(1).NewClass("CFOMultiPageModel");
    board_test::EmptyBoardTail(e);
    cases.push_back({"wrong class in the property list", e.bytes()});
  }
  for (const Case& c : cases) {
    CFODataModel model;
    EXPECT_TRUE(LoadRefused(c.bytes, model)) << c.what;
  }
}

TEST(CFODataModelArchive, EveryTruncationIsRefused) {
  CFODataModel source;
  source.SetHeaderTexts(u"a", u"b", u"c");
  const Bytes bytes = StoreBoard(source);
  // Every prefix, from zero bytes up to one byte short of the whole record, must be refused.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CFODataModel model;
    EXPECT_TRUE(LoadRefused(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)), model)) << n;
  }
}

TEST(CFODataModelArchive, BoardWithoutFormPropertiesGetsDefaultOnes) {
  Expect e;
  board_test::FreshBoardHead(e);
  // A property count of 0.
  e.Dword(0);
  board_test::EmptyBoardTail(e);
  CFODataModel model;
  canvas_test::LoadBytes(e.bytes(), [&](CArchive& ar) { model.Serialize(ar); });
  ASSERT_NE(model.GetFormProperties(), nullptr);
  EXPECT_EQ(model.GetPropertiesCount(), 1);

  CFOMultiPageModel board;
  Expect b;
  board_test::FreshBoardHead(b);
  b.Dword(0);
  board_test::EmptyBoardTail(b);
  // A multi-page board's record carries a string and a DWORD after the board tail.
  b.String(u"").Dword(0);
  canvas_test::LoadBytes(b.bytes(), [&](CArchive& ar) { board.Serialize(ar); });
  EXPECT_NE(board.GetFormProperties(), nullptr);
  EXPECT_NE(board.GetPageProperties(), nullptr);
}
