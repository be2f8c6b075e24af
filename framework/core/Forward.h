// Forward declarations of the framework core, for headers that only name these types.
#pragma once

class CObject;
struct CRuntimeClass;
class CArchive;
class CException;
class CFileException;
class CArchiveException;
class CFile;
class CMemFile;
class CString;
class CRect;
class CPoint;
class CSize;
class COleDateTime;
class CTime;
