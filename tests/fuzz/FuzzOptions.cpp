// Options files from arbitrary bytes: read (damage leaves defaults), then written again.
#include <cstdint>

#include "app/CHotKey.h"
#include "app/CZurererOption.h"
#include "app/ProgramClasses.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initializer registers the program's classes once per process, before the first
  // input is read.
  static bool ready = (RegisterProgramClasses(), true);
  (void)ready;
  CZurererOption options;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    options.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  // Every hot key from 0 to kHotKeyCount - 1 is turned into text, so values that a damaged file
  // left behind are formatted too.
  for (WORD action = 0; action < CZurererOption::kHotKeyCount; ++action) options.GetHotKey(action)->GetText();
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  options.Serialize(ar);
  ar.Close();
  return 0;
}
