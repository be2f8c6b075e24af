/*
 * Checks the framework's exception classes. Each kind of exception builds a message that names its
 * file, and the message is cut short to fit a small buffer. ReportError shows nothing unless a
 * report hook is installed. The throw helpers throw heap pointers, which the catcher identifies by
 * runtime class and frees with Delete.
 */
#include <gtest/gtest.h>

#include "tests/framework/core/CoreHeaders.h"

TEST(CException, MessagesNameTheFileAndFitTheBuffer) {
  struct Case {
    CException* e;
    std::u16string text;
  } cases[] = {
      {new CFileException(CFileException::fileNotFound, 2, u"/home/l/a.trv"), u"/home/l/a.trv was not found."},
      {new CFileException(CFileException::diskFull, 28, u"b.bmp"), u"Disk full while accessing b.bmp."},
      {new CArchiveException(CArchiveException::badClass, u"c.trv"), u"c.trv is damaged or has an unexpected format."},
      {new CArchiveException(CArchiveException::endOfFile), u"Unexpected end of file while reading the data."},
      {new CMemoryException, u"Out of memory."},
  };
  for (const Case& c : cases) {
    WCHAR buffer[128];
    EXPECT_TRUE(c.e->GetErrorMessage(buffer, 128));
    EXPECT_EQ(c.text, std::u16string(buffer));
    // A four-character buffer holds three characters and the terminator. The message is cut to its
    // first three characters, and GetErrorMessage still reports success.
    EXPECT_TRUE(c.e->GetErrorMessage(buffer, 4));
    EXPECT_EQ(c.text.substr(0, 3), std::u16string(buffer));
    c.e->Delete();
  }
}

TEST(CException, ReportErrorGoesThroughTheHookAndThrowHelpersThrowPointers) {
  CArchiveException quiet(CArchiveException::badIndex);
  // The exception is a stack object, not one made with new, so auto-delete is switched off.
  quiet.m_bAutoDelete = FALSE;
  EXPECT_EQ(0, quiet.ReportError());  // no hook: nothing shown
  // Static, so the lambda can record into it without capturing anything.
  static const CException* reported = nullptr;
  zurerer::SetExceptionReportHook([](const CException& e, UINT, UINT) {
    reported = &e;
    return 1;
  });
  EXPECT_EQ(1, quiet.ReportError());
  EXPECT_EQ(&quiet, reported);
  // Removing the hook gives later tests the default hookless behaviour again.
  zurerer::SetExceptionReportHook(nullptr);

  try {
    AfxThrowResourceException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CResourceException)));
    e->Delete();
  }
  try {
    AfxThrowFileException(CFileException::accessDenied, 13, u"x");
  } catch (CException* e) {
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    // The OS error number passed to the helper is kept on the exception.
    EXPECT_EQ(13, static_cast<CFileException*>(e)->m_lOsError);
    e->Delete();
  }
}
