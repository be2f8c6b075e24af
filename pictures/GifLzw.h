// GifLzw: the LZW decoder of one GIF image's data. Codes come from a bit accumulator fed by the
// data sub-blocks; each code's whole string is written at once, straight into the caller's buffer.
// Every string's length and first byte are kept with the table, so a clear code only resets counters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/base/WinTypes.h"

class GifLzw {
 public:
  // Reads one data sub-block into `buffer` (at least 255 bytes): its length (0 for the terminator),
  // or -1 when a read fails.
  static int ReadSubBlock(std::FILE* file, BYTE* buffer);

  // Prepares for the image data of `file` after its initial code size byte; false when the size is
  // unusable (the table holds 4096 codes, so it must be 1 to 11).
  bool Start(std::FILE* file, int initialCodeSize);
  // Clears the bit reader only, for the data of `file`.
  void ResetBits(std::FILE* file);
  // The next code of `size` bits, least significant bit first; -1 when the data is cut inside a code
  // or a read fails. Once the data has ended on a code boundary every further code is 0.
  int ReadCode(int size);
  // Writes the next colour indices into `out`, up to `count`; fewer only when the data ends or is
  // broken, and then every later call writes none.
  std::size_t Read(BYTE* out, std::size_t count);

 private:
  static constexpr int kTableSize = 4096;

  void ResetTable();
  // Reads codes up to the next one that names a string (adding the table entry it implies); -1 when
  // the data ends or is broken.
  int NextCode();
  // Writes the string of `code`, m_length[code] bytes, to `out`.
  void WriteString(int code, BYTE* out) const;

  std::FILE* m_file = nullptr;
  // Bit reader: unread bits of the current sub-block are in the accumulator or at m_block[m_blockPos].
  std::uint64_t m_bits = 0;
  int m_bitCount = 0;
  BYTE m_block[256] = {};
  int m_blockPos = 0;
  int m_blockLength = 0;
  bool m_dataEnded = false;  // the terminator (or a failed read) was met
  bool m_exhausted = false;  // the data ended on a code boundary: only code 0 follows
  bool m_lastBlockEmpty = false;
  bool m_failed = false;
  // LZW.
  int m_initialCodeSize = 0;
  int m_codeSize = 0;
  int m_clearCode = 0;
  int m_endCode = 0;
  int m_nextFree = 0;
  int m_growth = 0;
  int m_previous = 0;
  bool m_freshStart = false;
  WORD m_prefix[kTableSize] = {};
  BYTE m_suffix[kTableSize] = {};
  BYTE m_first[kTableSize] = {};
  WORD m_length[kTableSize] = {};
  // The string being handed out when it did not fit the caller's buffer.
  BYTE m_string[kTableSize + 1] = {};
  std::size_t m_stringPos = 0;
  std::size_t m_stringLength = 0;
};
