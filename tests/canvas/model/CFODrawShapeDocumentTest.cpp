// The draw shape's document actions: bringing forward an open document by its title or opening a
// path through a template, and the message of a shape without custom properties.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "platform/window/WindowTesting.h"

namespace {

namespace wt = zurerer::window::testing;

// A template over a list of documents; opening a path makes a document unless the path is "bad".
class ListTemplate : public CDocTemplate {
 public:
  ListTemplate() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
  ~ListTemplate() override {
    for (CDocument* doc : docs) delete doc;
  }
  CDocument* OpenDocumentFile(LPCWSTR path, BOOL) override {
    opened.push_back(path);
    if (CString(path) == u"bad") return nullptr;
    CDocument* doc = Add(u"opened");
    return doc;
  }
  void SetDefaultTitle(CDocument*) override {}
  BOOL SaveAllModified() override { return TRUE; }
  void CloseAllDocuments(BOOL) override {}
  POSITION GetFirstDocPosition() const override {
    return docs.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
  }
  CDocument* GetNextDoc(POSITION& pos) const override {
    std::size_t index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    pos = index + 1 < docs.size() ? reinterpret_cast<POSITION>(std::uintptr_t{index + 2}) : nullptr;
    return docs[index];
  }
  CDocument* Add(const char16_t* title) {
    docs.push_back(new CDocument);
    docs.back()->SetTitle(title);
    return docs.back();
  }
  std::vector<CDocument*> docs;
  std::vector<CString> opened;
};

TEST(CFODrawShapeDocument, ActivateFindsAnOpenTitleOrOpensThePath) {
  FOPtr<CFODrawShape> held(new CFODrawShape);
  CFODrawShape& shape = *held;
  EXPECT_FALSE(shape.ActivateDocument(nullptr, u"a.trv", u"A"));

  ListTemplate docTemplate;
  docTemplate.Add(u"Lecture");
  // An open document of that title without a view cannot be brought forward.
  EXPECT_FALSE(shape.ActivateDocument(&docTemplate, u"a.trv", u"Lecture"));
  EXPECT_TRUE(docTemplate.opened.empty());

  // No document of that title: the path opens and the document takes the title.
  EXPECT_TRUE(shape.ActivateDocument(&docTemplate, u"b.trv", u"Other"));
  EXPECT_EQ(docTemplate.opened, std::vector<CString>{CString(u"b.trv")});
  EXPECT_EQ(docTemplate.docs.back()->GetTitle(), CString(u"Other"));
  // Without a title the opened document keeps its own; a path that does not open answers FALSE.
  EXPECT_TRUE(shape.ActivateDocument(&docTemplate, u"c.trv", u""));
  EXPECT_EQ(docTemplate.docs.back()->GetTitle(), CString(u"opened"));
  EXPECT_FALSE(shape.ActivateDocument(&docTemplate, u"bad", u"New"));
}

TEST(CFODrawShapeDocument, NoCustomPropertyIsSaidInAMessageBox) {
  wt::ClearMessageBoxes();
  FOPtr<CFODrawShape> shape(new CFODrawShape);
  wt::SetMessageBoxAnswer(IDOK);  // the box's only button
  shape->EditCustomProperty();
  wt::SetMessageBoxAnswer(0);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Sorry! No custom property.");
  EXPECT_EQ(wt::MessageBoxesShown()[0].type & 0xF, static_cast<UINT>(MB_OK));
  wt::ClearMessageBoxes();
}

}  // namespace
