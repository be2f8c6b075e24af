// Small helpers of the canvas tests: archives over memory, and a byte builder for expected records
// written the way the file format spells them.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"

namespace canvas_test {

using Bytes = std::vector<BYTE>;

inline Bytes StoreBytes(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const UINT length = static_cast<UINT>(file.GetLength());
  Bytes bytes(length);
  file.SeekToBegin();
  if (length != 0) file.Read(bytes.data(), length);
  return bytes;
}

inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  Bytes copy = bytes;
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  read(ar);
  ar.Close();
}

// Expected bytes, little-endian, assembled field by field.
class Expect {
 public:
  Expect& Word(WORD v) { return Raw(&v, 2); }
  Expect& Dword(DWORD v) { return Raw(&v, 4); }
  Expect& Double(double v) { return Raw(&v, 8); }
  Expect& Float(float v) { return Raw(&v, 4); }
  // A new class record: 0xFFFF, schema 1, the 8-bit name.
  Expect& NewClass(const char* name) {
    Word(0xFFFF).Word(1).Word(static_cast<WORD>(std::strlen(name)));
    return Raw(name, std::strlen(name));
  }
  // A string in its Unicode archive form (short lengths only).
  Expect& String(const char16_t* text) {
    const std::u16string s(text);
    bytes_.insert(bytes_.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(s.size())});
    return Raw(s.data(), s.size() * 2);
  }
  Expect& Raw(const void* data, std::size_t n) {
    const BYTE* p = static_cast<const BYTE*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace canvas_test
