// The lecture document: a new lecture's boards and bytes, round trips, damaged files (opened
// "recovered" and never written back silently), silent saves and the task kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CTRItemData.h"
#include "app/CTaskData.h"
#include "app/DocumentVersion.h"
#include "app/OBackShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/core/CMemFile.h"
#include "platform/window/WindowTesting.h"
#include "tests/app/LectureTestSupport.h"

namespace wt = zurerer::window::testing;
using apptest::Bytes;
using apptest::Expect;

namespace {

// Each test runs in a folder named after itself, with earlier message boxes cleared and any box
// answered IDOK. TearDown sets the shared DocumentVersion() back to kLectureVersion, so a test
// that changes it cannot affect the next one.
class LectureTest : public ::testing::Test {
 protected:
  // The boxes are cleared first, so MessageBoxesShown() counts only what this test causes.
  void SetUp() override {
    wt::ClearMessageBoxes();
    wt::SetMessageBoxAnswer(IDOK);  // the recovered-lecture notice is answered without a window
    dir = apptest::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { DocumentVersion() = kLectureVersion; }
  std::string Path(const char* name) const { return dir + "/" + name; }

  std::string dir;
};

// A snapshot of one board for comparisons: its page id and caption, its form's back colour and its
// selected flag.
struct BoardFacts {
  int id;
  CString caption;
  COLORREF colour;
  BOOL selected;
};

// Walks the manager's page list from head to tail, so the facts keep the list's order. Each entry
// is cast to CExtDataModel without a check.
std::vector<BoardFacts> Boards(CZurererDoc& doc) {
  std::vector<BoardFacts> facts;
  const CObList& pages = doc.m_pDataManager->GetPageList();
  for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;) {
    auto* board = static_cast<CExtDataModel*>(pages.GetNext(pos));
    const CFOPageProperties* page = board->GetPageProperties();
    facts.push_back({page->GetPageId(), page->GetCaption(), board->GetFormProperties()->GetBackColor(),
                     page->IsSelected()});
  }
  return facts;
}

// The meeting defaults, an empty task list and an empty music list: the last 64 bytes of a new lecture.
Bytes NewLectureTail() {
  // The fixed fields come to 56 bytes. The two empty strings therefore take the other 8 of the 64.
  Expect e;
  e.Dword(1).String(u"").Dword(0).Dword(1).Dword(1).Dword(apptest::kFixedTargetTime).Dword(10).Dword(0);
  e.Dword(1).Dword(1).Dword(1).Dword(4).String(u"").Dword(20);
  // The task count is a WORD. The music part is its reserved DWORD followed by a WORD count, the
  // same order RecordBoundaries writes.
  e.Word(0);           // tasks
  e.Dword(0).Word(0);  // music
  return e.bytes();
}

}  // namespace

// A new lecture's boards in list order, with ids 1000 to 1002. The desktop layer is current, and a
// lecture that has never been saved counts as modified.
TEST_F(LectureTest, NewLectureHasTheDesktopLayerAWhiteAndAGreyBoard) {
  auto doc = apptest::NewLecture();
  const std::vector<BoardFacts> boards = Boards(*doc);
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(boards[0].id, 1000);
  EXPECT_EQ(boards[0].caption, CString(u"Page0"));
  EXPECT_EQ(boards[1].id, 1001);
  EXPECT_EQ(boards[1].caption, CString(u"白板"));
  EXPECT_EQ(boards[1].colour, RGB(255, 255, 255));
  EXPECT_FALSE(boards[1].selected);
  EXPECT_EQ(boards[2].id, 1002);
  EXPECT_EQ(boards[2].caption, CString(u"黑板"));
  EXPECT_EQ(boards[2].colour, RGB(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(boards[2].selected);
  EXPECT_EQ(doc->m_pDataManager->GetCurrentPage(), doc->m_pDataManager->FindPageById(1000));
  EXPECT_TRUE(doc->IsModified());
}

// The head is the version DWORD, the board count of 3 and the first board's new-class record.
// ASSERT_GT makes sure the head and the 64-byte tail do not overlap, so both slices are valid.
TEST_F(LectureTest, NewLectureFileStartAndTail) {
  auto doc = apptest::NewLecture();
  const Bytes bytes = apptest::SavedBytes(*doc, Path("new.trv"));
  Expect head;
  head.Dword(2).Dword(3).NewClass("CExtDataModel", 0);
  ASSERT_GT(bytes.size(), head.bytes().size() + 64);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.bytes().size())), head.bytes());
  EXPECT_EQ(Bytes(bytes.end() - 64, bytes.end()), NewLectureTail());
  // Saving clears the modified flag of the document and of every board.
  EXPECT_FALSE(doc->IsModified());
  const CObList& pages = doc->m_pDataManager->GetPageList();
  for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;)
    EXPECT_FALSE(static_cast<CExtDataModel*>(pages.GetNext(pos))->IsModified());
}

// FullLecture is saved, opened into a fresh document and saved again. Equal bytes show that every
// field read is written back unchanged. The checks after that test single values against what
// FullLecture set.
TEST_F(LectureTest, LectureWithEveryRecordKindRoundTripsByteIdentical) {
  auto doc = apptest::FullLecture();
  const Bytes first = apptest::SavedBytes(*doc, Path("full.trv"));
  auto loaded = apptest::NewDocument();
  ASSERT_TRUE(loaded->OnOpenDocument(CString(Path("full.trv").c_str())));
  EXPECT_FALSE(loaded->IsRecovered());
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
  EXPECT_EQ(apptest::SavedBytes(*loaded, Path("again.trv")), first);

  ASSERT_EQ(loaded->m_pDataManager->GetPageCount(), 4);
  // The fourth board, with id 1003, is the copy FullLecture made. Its embedded picture is 5 pixels
  // wide, like the 5 by 3 canvas.
  auto* copy = static_cast<CExtDataModel*>(loaded->m_pDataManager->FindPageById(1003));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetBack()->GetType(), OBackShape::kEmbedded);
  EXPECT_EQ(copy->GetBack()->GetEmbeddedPicture()->GetWidth(), 5);
  auto* grey = static_cast<CExtDataModel*>(loaded->m_pDataManager->FindPageById(1002));
  EXPECT_EQ(grey->GetBack()->GetPicturePath(), CString(u"/pictures/background.jpg"));
  EXPECT_EQ(loaded->m_pDataManager->FindPageById(1001)->GetShapes()->GetCount(), 3);
  EXPECT_EQ(loaded->m_meeting.m_nMinutes, 45);
  EXPECT_EQ(loaded->m_meeting.m_strImagePath, CString(u"/pictures/clock.png"));
  ASSERT_EQ(loaded->m_tasks.GetSize(), 2);
  auto* web = static_cast<CTaskData*>(loaded->m_tasks[0]);
  // The two leading spaces FullLecture gave this path were dropped by vUpdateType before the save.
  EXPECT_EQ(web->m_strPath, CString(u"HTTPS://example.org/talk"));
  EXPECT_EQ(web->m_nKind, CTaskData::kWeb);
  ASSERT_EQ(loaded->m_music.m_items.GetSize(), 2);
  EXPECT_EQ(static_cast<CTRItemData*>(loaded->m_music.m_items[1])->m_strPath, CString(u"/music/two.mp3"));
  EXPECT_EQ(loaded->m_pDataManager->GetCurrentPage(), loaded->m_pDataManager->FindPageById(1000));
  EXPECT_FALSE(loaded->IsModified());
}

// The offsets at which the records of a lecture end: the version, the board count, each board, the
// meeting settings, the task count and each task, the music's number, count and each entry. The
// lecture is written again record by record; the bytes must be the file's.
std::vector<std::size_t> RecordBoundaries(CZurererDoc& doc, const Bytes& file) {
  // Each entry in ends is the memory position right after a record.
  std::vector<std::size_t> ends;
  CMemFile memory;
  {
    CArchive ar(&memory, CArchive::store);
    // The archive is flushed before the position is read. Without that, the memory file would lag
    // behind the bytes already handed to the archive.
    auto mark = [&] {
      ar.Flush();
      ends.push_back(static_cast<std::size_t>(memory.GetPosition()));
    };
    // Version 2 is the same first DWORD that NewLectureFileStartAndTail expects.
    ar << DWORD{2};
    mark();
    const CObList& pages = doc.m_pDataManager->GetPageList();
    ar << static_cast<DWORD>(pages.GetCount());
    mark();
    for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;) {
      // Boards, tasks and music entries all go through WriteObject on this single archive.
      ar.WriteObject(pages.GetNext(pos));
      mark();
    }
    doc.m_meeting.Serialize(ar);
    mark();
    ar.WriteCount(static_cast<DWORD_PTR>(doc.m_tasks.GetSize()));
    mark();
    for (INT_PTR i = 0; i < doc.m_tasks.GetSize(); ++i) {
      ar.WriteObject(doc.m_tasks[i]);
      mark();
    }
    ar << doc.m_music.m_dwReserved;
    mark();
    ar.WriteCount(static_cast<DWORD_PTR>(doc.m_music.m_items.GetSize()));
    mark();
    for (INT_PTR i = 0; i < doc.m_music.m_items.GetSize(); ++i) {
      ar.WriteObject(doc.m_music.m_items[i]);
      mark();
    }
    // Closing flushes the rest, so memory holds the whole lecture before it is read back.
    ar.Close();
  }
  Bytes written(static_cast<std::size_t>(memory.GetLength()));
  memory.SeekToBegin();
  memory.Read(written.data(), static_cast<UINT>(written.size()));
  // The offsets only mean something if this rewrite matches the saved file byte for byte.
  EXPECT_EQ(written, file);
  return ends;
}

// A lecture cut at each record boundary (and one byte either side of it, and at spots inside the
// records) opens with what could be read, the desktop layer current; the user is told once; neither
// a silent save nor a plain Save writes the file: only a new name would.
TEST_F(LectureTest, TruncatedLecturesOpenRecoveredAndAreNeverOverwritten) {
  // The cut positions come from the real file's record ends, so the damage lands exactly on, just
  // before and just after each record.
  auto doc = apptest::FullLecture();
  const Bytes full = apptest::SavedBytes(*doc, Path("source.trv"));
  // Cut 0 is the empty file. Boundary cuts at or past the file's size are skipped, so the whole
  // file is never one of the cases.
  std::set<std::size_t> cuts = {0};
  for (std::size_t end : RecordBoundaries(*doc, full))
    for (std::size_t cut : {end - 1, end, end + 1})
      if (cut < full.size()) cuts.insert(cut);
  // More than 30 distinct cuts shows that the boundaries were actually found.
  ASSERT_GT(cuts.size(), 30u);
  // Every 97 bytes from offset 5 adds cuts that fall inside records.
  for (std::size_t inside = 5; inside < full.size(); inside += 97) cuts.insert(inside);
  const std::string path = Path("cut.trv");
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    const Bytes bytes(full.begin(), full.begin() + static_cast<long>(cut));
    apptest::WriteFileBytes(path, bytes);
    // Clearing the boxes for each cut lets the check below demand exactly one notice per open.
    wt::ClearMessageBoxes();
    auto opened = apptest::NewDocument();
    ASSERT_TRUE(opened->OnOpenDocument(CString(path.c_str())));
    // With a path name set, bSaveIfNamed would have a place to write if it were allowed to.
    opened->SetPathName(CString(path.c_str()), FALSE);
    ASSERT_NE(opened->m_pDataManager->FindPageById(1000), nullptr);
    ASSERT_EQ(opened->m_pDataManager->GetCurrentPage(), opened->m_pDataManager->FindPageById(1000));
    if (cut == 0) {
      // An empty file is no damage: it opens as a new lecture.
      EXPECT_FALSE(opened->IsRecovered());
      EXPECT_EQ(opened->m_pDataManager->GetPageCount(), 3);
      continue;
    }
    ASSERT_TRUE(opened->IsRecovered());
    ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
    // Marking the lecture modified gives both saves something to do. bSaveIfNamed still returns
    // TRUE, yet the check below finds the cut bytes untouched.
    opened->SetModifiedFlag(TRUE);
    EXPECT_TRUE(opened->bSaveIfNamed());
    EXPECT_FALSE(opened->DoFileSave());  // asks for a name; nobody gives one here
    ASSERT_EQ(apptest::ReadFileBytes(path), bytes);
  }
}

// Cutting 3 bytes damages only the second music entry. The four boards, both tasks and the first
// entry survive, and DoSave under a new name clears the recovered state while the damaged file
// stays as it was.
TEST_F(LectureTest, RecoveredLectureIsWrittenUnderANewNameAndIsThenSound) {
  auto doc = apptest::FullLecture();
  const Bytes full = apptest::SavedBytes(*doc, Path("source.trv"));
  const std::string damaged = Path("damaged.trv");
  apptest::WriteFileBytes(damaged, Bytes(full.begin(), full.end() - 3));
  auto opened = apptest::NewDocument();
  ASSERT_TRUE(opened->OnOpenDocument(CString(damaged.c_str())));
  ASSERT_TRUE(opened->IsRecovered());
  EXPECT_EQ(opened->m_pDataManager->GetPageCount(), 4);
  EXPECT_EQ(opened->m_tasks.GetSize(), 2);
  EXPECT_EQ(opened->m_music.m_items.GetSize(), 1);  // the second entry was cut
  ASSERT_TRUE(opened->DoSave(CString(Path("rescued.trv").c_str())));
  EXPECT_FALSE(opened->IsRecovered());
  EXPECT_EQ(apptest::ReadFileBytes(damaged), Bytes(full.begin(), full.end() - 3));
  EXPECT_FALSE(apptest::ReadFileBytes(Path("rescued.trv")).empty());
}

// Hand-made files with a foreign object in an owned list, a repeat, a NULL, or a length or count of
// 2^31: each opens with what came before the damage, recovered, and holds only its own classes.
TEST_F(LectureTest, ForeignRepeatedNullAndOversizedEntriesAreDamage) {
  // Returns the offset of the first match. A miss is recorded as a failure, and the returned value
  // is then the buffer's size.
  auto find = [](const Bytes& bytes, const Bytes& what) {
    auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    EXPECT_NE(at, bytes.end());
    return at - bytes.begin();
  };
  // FullLecture has exactly two tasks, so trimming back to two removes only a task that spoil
  // appended.
  auto saved = [this](const std::function<void(CZurererDoc&)>& spoil) {
    auto doc = apptest::FullLecture();
    spoil(*doc);
    Bytes bytes = apptest::SavedBytes(*doc, Path("spoiled.trv"));
    // The spoiled document must not free a shared or missing entry.
    while (doc->m_tasks.GetSize() > 2) doc->m_tasks.RemoveAt(2);
    return bytes;
  };
  // Builds a spoil that appends the given pointer, which may be null, as a task.
  auto withTask = [](CObject* extra) { return [extra](CZurererDoc& d) { d.m_tasks.Add(extra); }; };
  struct Case {
    const char* what;
    Bytes bytes;
    // The board, task and music counts the damaged file must open with.
    int boards, tasks, music;
  };
  std::vector<Case> cases;
  // Once saved has removed it from the task list, this foreign entry is deleted here.
  auto* foreign = new CTRItemData;
  // The damage is the third task. The two tasks before it are kept, and the music written after it
  // is not read.
  cases.push_back({"a list entry as a task", saved(withTask(foreign)), 4, 2, 0});
  delete foreign;
  // The foreign entry comes after both real music entries, so both of them are kept.
  cases.push_back({"a task as music", saved([](CZurererDoc& d) { d.m_music.m_items.Add(new CTaskData); }), 4, 2, 2});
  cases.push_back({"the same task twice", saved([](CZurererDoc& d) { d.m_tasks.Add(d.m_tasks[0]); }), 4, 2, 0});
  cases.push_back({"a NULL task", saved(withTask(nullptr)), 4, 2, 0});
  {
    // The meeting image path's length is replaced by the seven bytes of huge, which this case
    // describes as a length of 2^31 units. The boards before it survive, and the tasks and music
    // after it are lost.
    Bytes bytes = saved([](CZurererDoc&) {});
    Expect path;
    path.String(u"/pictures/clock.png");
    const auto at = find(bytes, path.bytes()) + 3;  // the one-byte length
    const BYTE huge[] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    bytes.erase(bytes.begin() + at);
    bytes.insert(bytes.begin() + at, std::begin(huge), std::end(huge));
    cases.push_back({"a meeting image path of 2^31 units", bytes, 4, 0, 0});
  }
  {
    Bytes bytes = saved([](CZurererDoc&) {});
    Expect record;
    record.NewClass("CTaskData", 1);
    // The task count's WORD sits just before the first task's new-class record. Its 2 bytes are
    // replaced by the 6 bytes of huge.
    const auto at = find(bytes, record.bytes()) - 2;  // the WORD count
    const BYTE huge[] = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    bytes.erase(bytes.begin() + at, bytes.begin() + at + 2);
    bytes.insert(bytes.begin() + at, std::begin(huge), std::end(huge));
    cases.push_back({"a task count of 2^31", bytes, 4, 0, 0});
  }
  // The file declares one board of the base canvas class. It must open with three boards, the same
  // count as a new lecture.
  cases.push_back({"a board of the canvas's own class", apptest::StoreBytes([](CArchive& ar) {
                     ar << DWORD{2} << DWORD{1};
                     CFOMultiPageModel board;
                     ar.WriteObject(&board);
                   }),
                   3, 0, 0});
  // A board count of 2^31, followed by a zero DWORD, must also open with three boards.
  cases.push_back({"a board count of 2^31",
                   apptest::StoreBytes([](CArchive& ar) { ar << DWORD{2} << DWORD{0x80000000u} << DWORD{0}; }), 3, 0,
                   0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    apptest::WriteFileBytes(Path("spoiled.trv"), c.bytes);
    auto opened = apptest::NewDocument();
    ASSERT_TRUE(opened->OnOpenDocument(CString(Path("spoiled.trv").c_str())));
    EXPECT_TRUE(opened->IsRecovered());
    EXPECT_EQ(opened->m_pDataManager->GetPageCount(), c.boards);
    EXPECT_NE(opened->m_pDataManager->FindPageById(1000), nullptr);
    ASSERT_EQ(opened->m_tasks.GetSize(), c.tasks);
    ASSERT_EQ(opened->m_music.m_items.GetSize(), c.music);
    // Every entry kept must be exactly its list's own class. A foreign or substituted object never
    // stays in a list.
    for (INT_PTR i = 0; i < opened->m_tasks.GetSize(); ++i)
      EXPECT_EQ(opened->m_tasks[i]->GetRuntimeClass(), RUNTIME_CLASS(CTaskData));
    for (INT_PTR i = 0; i < opened->m_music.m_items.GetSize(); ++i)
      EXPECT_EQ(opened->m_music.m_items[i]->GetRuntimeClass(), RUNTIME_CLASS(CTRItemData));
  }
}

TEST_F(LectureTest, OldLecturesReadBackgroundsAsTypeAndPathOnly) {
  // A lecture of the desktop layer alone: its background is the last thing before the meeting record.
  auto doc = apptest::NewLecture();
  // The grey and white boards are removed, leaving the desktop layer alone. The test deletes each
  // board it removes.
  for (int id : {1002, 1001}) {
    CFOMultiPageModel* board = doc->m_pDataManager->FindPageById(id);
    doc->m_pDataManager->RemovePage(board);
    delete board;
  }
  auto* layer = static_cast<CExtDataModel*>(doc->m_pDataManager->FindPageById(1000));
  layer->GetBack()->SetBackPicture(OBackShape::kPictureFile, u"/old/picture.bmp");
  Bytes bytes = apptest::SavedBytes(*doc, Path("v2.trv"));
  Expect background;
  background.Dword(2).String(u"/old/picture.bmp").Dword(0);
  // Computed before any edit. Erasing these 4 bytes does not shift bytes[0].
  const long flag = static_cast<long>(bytes.size()) - 64 - 4;
  ASSERT_EQ(Bytes(bytes.end() - 64 - static_cast<long>(background.bytes().size()), bytes.end() - 64),
            background.bytes());
  // Version 1 files have no present flag after the background's path.
  bytes[0] = 1;
  bytes.erase(bytes.begin() + flag, bytes.begin() + flag + 4);
  apptest::WriteFileBytes(Path("v1.trv"), bytes);
  auto opened = apptest::NewDocument();
  ASSERT_TRUE(opened->OnOpenDocument(CString(Path("v1.trv").c_str())));
  EXPECT_FALSE(opened->IsRecovered());
  // After the open, the shared version is kLectureVersion again.
  EXPECT_EQ(DocumentVersion(), kLectureVersion);
  ASSERT_EQ(opened->m_pDataManager->GetPageCount(), 1);
  auto* back = static_cast<CExtDataModel*>(opened->m_pDataManager->FindPageById(1000))->GetBack();
  EXPECT_EQ(back->GetType(), OBackShape::kPictureFile);
  EXPECT_EQ(back->GetPicturePath(), CString(u"/old/picture.bmp"));
  // The meeting record that follows the background still reads the fixed target time, so the
  // shorter background left the reading aligned.
  EXPECT_EQ(opened->m_meeting.m_dwTargetTime, apptest::kFixedTargetTime);
}

// A silent save needs a name. With none it returns TRUE, and with an unwritable path it returns
// FALSE, shows one box and keeps the lecture modified.
TEST_F(LectureTest, SilentSaveReportsAFailureAndLeavesUnnamedLecturesToTheQuestion) {
  auto doc = apptest::NewLecture();
  EXPECT_TRUE(doc->bSaveIfNamed());  // no name: nothing to do without asking
  // A plain file named not-a-folder stands where a folder is needed, so the path under it cannot
  // be written.
  apptest::WriteFileBytes(Path("not-a-folder"), Bytes{1, 2, 3});
  doc->SetPathName(CString(Path("not-a-folder/lecture.trv").c_str()), FALSE);
  EXPECT_FALSE(doc->bSaveIfNamed());
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_TRUE(doc->IsModified());
  doc->SetPathName(CString(Path("lecture.trv").c_str()), FALSE);
  EXPECT_TRUE(doc->bSaveIfNamed());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(apptest::ReadFileBytes(Path("lecture.trv")).empty());
}

// A file that cannot be read makes OnOpenDocument return FALSE without a message box, unlike a
// damaged file.
TEST_F(LectureTest, FileThatCannotBeReadIsNotOpened) {
  auto doc = apptest::NewLecture();
  EXPECT_FALSE(doc->OnOpenDocument(CString(Path("missing.trv").c_str())));
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
}

TEST(TaskData, KindAndNameFromThePath) {
  struct Case {
    const char16_t* path;
    const char16_t* stored;
    int kind;
    const char16_t* name;
  };
  const Case cases[] = {
      {u"  HTTP://Example.org/a", u"HTTP://Example.org/a", CTaskData::kWeb, u"HTTP://Example.org/a"},
      {u"https://x.org", u"https://x.org", CTaskData::kWeb, u"https://x.org"},
      {u"/home/me/talk/slides.odp", u"/home/me/talk/slides.odp", CTaskData::kFile, u"slides.odp"},
      {u"/home/me/talk/", u"/home/me/talk/", CTaskData::kFile, u"/home/me/talk/"},
      {u"httpd.conf", u"httpd.conf", CTaskData::kFile, u"httpd.conf"},
      {u"http-tool", u"http-tool", CTaskData::kFile, u"http-tool"},
      {u"/srv/http:/x.txt", u"/srv/http:/x.txt", CTaskData::kFile, u"x.txt"},
  };
  for (const Case& c : cases) {
    CTaskData task;
    task.m_strPath = c.path;
    task.vUpdateType();
    EXPECT_EQ(task.m_strPath, CString(c.stored));
    // The stored path in the failure message identifies the row.
    EXPECT_EQ(task.m_nKind, c.kind) << task.m_strPath.ToUtf8();
    EXPECT_EQ(task.m_strDisplayName, CString(c.name)) << task.m_strPath.ToUtf8();
  }
}
