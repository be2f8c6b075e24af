// A lecture: its boards, the meeting clock's settings, the task list and the music list, read and
// written as a ".trv" file. A lecture that could not be read completely opens with what was read
// and is "recovered": it is never written back silently, only under a name the user gives.
#pragma once

#include "app/CBeginMeetingData.h"
#include "app/CMusicData.h"
#include "framework/core/CollectionClasses.h"
#include "framework/ui/CDocument.h"

class CExtDataManager;

class CZurererDoc : public CDocument {
  DECLARE_DYNCREATE(CZurererDoc)

 public:
  CZurererDoc();
  ~CZurererDoc() override;

  // The desktop layer (1000, current), a white board (1001) and a grey board (1002).
  BOOL OnNewDocument() override;
  // FALSE, without a message, when the file cannot be read; FALSE when it cannot be loaded at all.
  BOOL OnOpenDocument(LPCWSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCWSTR lpszPathName) override;
  void DeleteContents() override;
  // Version, boards, meeting settings, tasks, music. Damage while loading is reported and ends the
  // reading; what was read stays.
  void Serialize(CArchive& ar) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  BOOL IsModified() override;
  // A recovered lecture is saved only under a new name.
  BOOL DoFileSave() override;

  // Saves a named, sound lecture to its file without asking; the save's result. A lecture without a
  // name or a recovered one is left to the framework's question on the way out.
  BOOL bSaveIfNamed();
  BOOL IsRecovered() const { return m_bRecovered; }

  CExtDataManager* m_pDataManager;
  CBeginMeetingData m_meeting;
  CObArray m_tasks;  // CTaskData*, owned
  CMusicData m_music;

 private:
  void AddNewLectureBoards();
  void RemoveTasks();

  BOOL m_bLoadDamaged = FALSE;  // set by Serialize while loading
  BOOL m_bRecovered = FALSE;
};
