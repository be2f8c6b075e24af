/*
 * Tests the framework's file classes against a real disk. It covers the mirror file, which leaves
 * its target untouched until a successful close, and plain CFile opening, reading, seeking and
 * status. It also covers the growing and fixed-block memory files, the global-memory shared file,
 * and line reading in several text encodings. A fixture gives each test its own folder under the
 * test root and removes it afterwards. File failures are caught as heap CFileException pointers
 * and compared by cause.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/framework/core/CoreHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "tests/harness/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The cause of the CFileException fn throws, or -1 when it throws none.
template <class Fn>
int FileErrorCause(Fn fn) {
  try {
    fn();
  } catch (CFileException* e) {
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each folder is named after the running test, so tests never share a folder.
    m_dir = fs::path(zurerer::test::TestRoot()) /
            (std::string("files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // Owner permissions are restored first, because some tests lock the folder and remove_all
    // could not empty it otherwise.
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(m_dir);
  }
  std::string Path(const char* name) const { return (m_dir / name).string(); }
  // Narrow paths become CStrings through the UTF-8 constructor.
  static CString Wide(const std::string& path) { return CString(path.c_str()); }
  static void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns the sorted names of the folder's entries, which lets a test show that no extra files
  // were left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Saves the text through a mirror file and an archive, as a document save does.
  static void SaveThroughMirror(const std::string& path, const CString& text) {
    CMirrorFile file;
    CFileException error;
    ASSERT_TRUE(file.Open(Wide(path), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error));
    // bNoFlushOnDelete stops the archive destructor from writing when an exception leaves the try
    // block, so the failure path only aborts.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    try {
      ar << text;
      ar.Close();
      file.Close();
    } catch (CException*) {
      ar.Abort();
      file.Abort();
      throw;
    }
  }

  fs::path m_dir;
};

}  // namespace

TEST_F(FilesTest, MirrorSaveReplacesTheTargetAndKeepsItsMode) {
  std::string target = Path("lecture.trv");
  WriteAll(target, "old");
  // The save must keep this mode on the replacement file.
  chmod(target.c_str(), 0640);
  SaveThroughMirror(target, u"new");
  // The archive's stored form of the string "new" has replaced the old three bytes.
  EXPECT_EQ(std::string("\xFF\xFE\xFF\x03n\0e\0w\0", 10), ReadAll(target));
  struct stat st;
  ASSERT_EQ(0, stat(target.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(std::vector<std::string>({"lecture.trv"}), Entries());
}

TEST_F(FilesTest, MirrorSaveFailingHalfwayLeavesTheOldFileByteIdentical) {
  std::string target = Path("lecture.trv");
  std::string old(3000, 'o');
  WriteAll(target, old);
  // Writes beyond 1000 bytes fail (EFBIG) while the limit is in force.
  struct sigaction ignore = {}, previous = {};
  // SIGXFSZ is ignored so that going over the size limit makes the write fail instead of ending
  // the test process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  int cause = -1;
  try {
    // 5000 characters need far more than the 1000-byte limit, so a write fails partway through the
    // save.
    SaveThroughMirror(target, CString(u'x', 5000));
  } catch (CException* e) {
    if (auto* fe = dynamic_cast<CFileException*>(e)) cause = fe->m_cause;
    e->Delete();
  }
  // The limit and the signal handler are restored before anything is checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(CFileException::diskFull, cause);
  EXPECT_EQ(old, ReadAll(target));
  EXPECT_EQ(std::vector<std::string>({"lecture.trv"}), Entries());  // no temporary file left
}

TEST_F(FilesTest, MirrorSaveThroughASymbolicLinkReplacesTheRealFile) {
  fs::create_directories(m_dir / "real");
  std::string real = Path("real/data.trv");
  WriteAll(real, "old");
  std::string link = Path("link.trv");
  // A relative link target is resolved from the link's own folder.
  ASSERT_EQ(0, symlink("real/data.trv", link.c_str()));
  // Saving through the link writes the real file, while the link itself stays a link.
  SaveThroughMirror(link, u"");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(std::string("\xFF\xFE\xFF\x00", 4), ReadAll(real));
  // A link to a file not made yet creates that file.
  ASSERT_EQ(0, symlink("real/later.trv", Path("dangling.trv").c_str()));
  SaveThroughMirror(Path("dangling.trv"), u"");
  EXPECT_TRUE(fs::is_regular_file(Path("real/later.trv")));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.trv")));
}

TEST_F(FilesTest, MirrorAbortAndDestructionLeaveTheTargetAlone) {
  std::string target = Path("options.data");
  WriteAll(target, "keep");
  {
    CMirrorFile file;
    ASSERT_TRUE(file.Open(Wide(target), CFile::modeCreate | CFile::modeWrite));
    file.Write("changed", 7);
    // Abort discards the written data. The next block shows that destruction without Close does
    // the same.
    file.Abort();
  }
  {
    CMirrorFile file;
    ASSERT_TRUE(file.Open(Wide(target), CFile::modeCreate | CFile::modeWrite));
    file.Write("changed", 7);
  }
  EXPECT_EQ("keep", ReadAll(target));
  EXPECT_EQ(std::vector<std::string>({"options.data"}), Entries());
  {
    // The constructor form opens the file at once, and Close commits the data to the target.
    CMirrorFile file(Wide(target), CFile::modeCreate | CFile::modeWrite);
    file.Write("done", 4);
    file.Close();
  }
  EXPECT_EQ("done", ReadAll(target));
  // A target inside a missing folder makes the constructor throw fileNotFound.
  EXPECT_EQ(CFileException::fileNotFound,
            FileErrorCause([&] { CMirrorFile missing(Wide(Path("no/such.bmp")), CFile::modeCreate | CFile::modeWrite); }));
}

TEST_F(FilesTest, MirrorSaveIntoAnUnwritableFolderIsAReportedFailure) {
  // Permissions do not bind root; a folder of the process file system refuses new files to anyone.
  bool root = geteuid() == 0;
  fs::create_directories(m_dir / "locked");
  // As root, the locked folder would still take writes, so a path under /proc/self is used
  // instead. There the test only checks that some failure is reported.
  std::string target = root ? std::string("/proc/self/zurerer-save.trv") : Path("locked/a.trv");
  if (!root) {
    WriteAll(target, "old");
    // Mode 0500 removes write permission on the folder, so no new file can be made in it.
    chmod((m_dir / "locked").c_str(), 0500);
  }
  CMirrorFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(Wide(target), CFile::modeCreate | CFile::modeReadWrite, &error));
  EXPECT_NE(CFileException::none, error.m_cause);
  if (!root) {
    EXPECT_EQ(CFileException::accessDenied, error.m_cause);
    chmod((m_dir / "locked").c_str(), 0700);
    EXPECT_EQ("old", ReadAll(target));
    // A read-only file in a writable folder is not replaced either.
    chmod(target.c_str(), 0444);
    EXPECT_FALSE(file.Open(Wide(target), CFile::modeCreate | CFile::modeReadWrite, &error));
    EXPECT_EQ(CFileException::accessDenied, error.m_cause);
  }
}

TEST_F(FilesTest, CFileOpenFailuresAndNonRegularFiles) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(Wide(Path("missing.bmp")), CFile::modeRead | CFile::shareDenyNone, &error));
  EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
  EXPECT_EQ(Wide(Path("missing.bmp")), error.m_strFileName);
  EXPECT_EQ(CFileException::fileNotFound,
            FileErrorCause([&] { CFile thrown(Wide(Path("nofolder/x.bmp")), CFile::modeCreate | CFile::modeWrite); }));
  // A FIFO is not a regular file, and opening it for reading is refused as accessDenied.
  ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
  EXPECT_FALSE(file.Open(Wide(Path("pipe")), CFile::modeRead, &error));  // must not block
  EXPECT_EQ(CFileException::accessDenied, error.m_cause);
  // A directory cannot be opened as a file either.
  EXPECT_FALSE(file.Open(Wide(m_dir.string()), CFile::modeRead, &error));
  // The static Remove and Rename throw on failure instead of returning a result.
  EXPECT_EQ(CFileException::fileNotFound, FileErrorCause([&] { CFile::Remove(Wide(Path("missing.bmp"))); }));
  EXPECT_EQ(CFileException::fileNotFound,
            FileErrorCause([&] { CFile::Rename(Wide(Path("missing.bmp")), Wide(Path("other.bmp"))); }));
}

TEST_F(FilesTest, CFileReadWriteSeekAndLength) {
  CFile file;
  ASSERT_TRUE(file.Open(Wide(Path("data.bin")), CFile::modeCreate | CFile::modeReadWrite));
  file.Write("abcdef", 6);
  EXPECT_EQ(6u, file.GetLength());
  EXPECT_EQ(2u, file.Seek(2, CFile::begin));
  char buf[8] = {};
  // Reading 8 bytes from offset 2 of a 6-byte file returns only the 4 that remain.
  EXPECT_EQ(4u, file.Read(buf, 8));
  EXPECT_STREQ("cdef", buf);
  file.SetLength(3);
  EXPECT_EQ(3u, file.GetLength());
  EXPECT_EQ(u"data.bin", file.GetFileName().str());
  // GetFileTitle drops the extension.
  EXPECT_EQ(u"data", file.GetFileTitle().str());
  // A seek before the start of the file throws badSeek.
  EXPECT_EQ(CFileException::badSeek, FileErrorCause([&] { file.Seek(-10, CFile::begin); }));
  file.Close();
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(Wide(Path("data.bin")), status));
  EXPECT_EQ(3u, status.m_size);
  EXPECT_FALSE(status.m_attribute & CFile::readOnly);
  EXPECT_FALSE(CFile::GetStatus(Wide(Path("none")), status));
}

TEST_F(FilesTest, AnArchiveOutlivingItsAbortedFileEndsQuietly) {
  CFile file;
  ASSERT_TRUE(file.Open(Wide(Path("half.trv")), CFile::modeCreate | CFile::modeWrite));
  {
    CArchive ar(&file, CArchive::store);
    ar << 1;
    file.Abort();
  }  // the destructor's flush meets a closed file
  // After Abort, any write reports invalidFile. Reaching this line also shows that the archive
  // destructor let no exception escape.
  EXPECT_EQ(CFileException::invalidFile, FileErrorCause([&] { file.Write("x", 1); }));
}

TEST(CMemFile, GrowsZeroFillsGapsAndRefusesToOverflowAFixedBlock) {
  // 16 is the growth step. Writing at offset 10, past the 3 bytes already written, fills the gap
  // with zeros and makes the length 11.
  CMemFile grow(16);
  grow.Write("abc", 3);
  grow.Seek(10, CFile::begin);
  grow.Write("z", 1);
  ASSERT_EQ(11u, grow.GetLength());
  // Detach hands the block to the caller, who frees it with free, and leaves the file empty.
  BYTE* data = grow.Detach();
  EXPECT_EQ(0, memcmp("abc\0\0\0\0\0\0\0z", data, 11));
  free(data);
  EXPECT_EQ(0u, grow.GetLength());

  BYTE fixed[4] = {1, 2, 3, 4};
  // A file over a caller's block writes into that block and cannot grow. After "xy" the position
  // is 2, so 5 more bytes would pass the end of 4 and fail as diskFull.
  CMemFile view(fixed, sizeof fixed);
  EXPECT_EQ(4u, view.GetLength());
  BYTE out[8];
  EXPECT_EQ(4u, view.Read(out, 8));
  view.SeekToBegin();
  view.Write("xy", 2);
  EXPECT_EQ('x', fixed[0]);
  EXPECT_EQ(CFileException::diskFull, FileErrorCause([&] { view.Write("12345", 5); }));
}

// Records the block sizes the file asks for.
class CountingMemFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  // Every block size requested, in order, including the first allocation.
  std::vector<SIZE_T> sizes;

 protected:
  BYTE* Alloc(SIZE_T nBytes) override {
    sizes.push_back(nBytes);
    return CMemFile::Alloc(nBytes);
  }
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override {
    sizes.push_back(nBytes);
    return CMemFile::Realloc(lpMem, nBytes);
  }
};

TEST(CMemFile, GrowsByDoublingInWholeSteps) {
  // Almost a megabyte written in 100-byte pieces: the block doubles from one step, 11 blocks in all.
  CountingMemFile file(1024);
  std::string piece(100, 'q');
  for (int i = 0; i < 10485; ++i) file.Write(piece.data(), 100);
  std::vector<SIZE_T> doubling;
  for (SIZE_T size = 1024; size <= 1048576; size *= 2) doubling.push_back(size);
  // The final total of 1048500 bytes fits within 1048576, so no twelfth block is requested.
  EXPECT_EQ(doubling, file.sizes);
  EXPECT_EQ(1048500u, file.GetLength());

  // One large write takes what it needs, rounded up to a whole step; the next one that does not fit doubles.
  CountingMemFile big(1000);
  std::string block(4500, 'b');
  // 4500 bytes rounded up to whole 1000-byte steps asks for 5000. The next 600 bytes overflow that
  // block, so it doubles to 10000.
  big.Write(block.data(), 4500);
  big.Write(block.data(), 600);
  EXPECT_EQ((std::vector<SIZE_T>{5000, 10000}), big.sizes);
  big.SeekToBegin();
  std::string back(5100, '\0');
  ASSERT_EQ(5100u, big.Read(back.data(), 5100));
  EXPECT_EQ(block + block.substr(0, 600), back);
}

TEST(CSharedFile, DetachGivesABlockOfExactlyTheData) {
  CSharedFile file;
  file.Write("clipboard", 9);
  // Detach returns a global-memory block sized to the written data rather than to the file's
  // growth capacity.
  HGLOBAL block = file.Detach();
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(9u, GlobalSize(block));
  EXPECT_EQ(0, memcmp("clipboard", GlobalLock(block), 9));
  GlobalUnlock(block);
  CSharedFile reader;
  reader.SetHandle(block, FALSE);
  char buf[16] = {};
  // Asking for up to 16 bytes returns only the 9 in the block.
  EXPECT_EQ(9u, reader.Read(buf, sizeof buf));
  EXPECT_STREQ("clipboard", buf);
}

TEST_F(FilesTest, CStdioFileReadsLinesInEveryEncoding) {
  struct Case {
    std::string bytes;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"1 2\r\n3 4\nlast", {u"1 2", u"3 4", u"last"}},
      {"\xEF\xBB\xBF\xC3\xA9\n", {u"\u00E9"}},
      {std::string("\xFF\xFEx\0\r\0\n\0\x2D\x4E", 10), {u"x", u"\u4E2D"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Every case rewrites the same file.
    WriteAll(Path("points.txt"), c.bytes);
    CStdioFile file;
    ASSERT_TRUE(file.Open(Wide(Path("points.txt")), CFile::modeRead | CFile::typeText));
    std::vector<std::u16string> lines;
    CString line;
    while (file.ReadString(line)) lines.push_back(line.str());
    EXPECT_EQ(c.lines, lines);
  }
  {
    CStdioFile out(Wide(Path("out.txt")), CFile::modeCreate | CFile::modeWrite);
    // In text mode each newline is written as CRLF, and the text is written as UTF-8.
    out.WriteString(u"a\nb\u00E9\n");
  }
  EXPECT_EQ("a\r\nb\xC3\xA9\r\n", ReadAll(Path("out.txt")));
}
