#include "pictures/GifLzw.h"

#include <algorithm>
#include <cstring>

int GifLzw::ReadSubBlock(std::FILE* file, BYTE* buffer) {
  const int count = std::getc(file);
  if (count == EOF) return -1;
  if (count > 0 && std::fread(buffer, 1, static_cast<std::size_t>(count), file) != static_cast<std::size_t>(count))
    return -1;
  return count;
}

void GifLzw::ResetBits(std::FILE* file) {
  m_file = file;
  m_bits = 0;
  m_bitCount = 0;
  m_blockPos = m_blockLength = 0;
  m_dataEnded = m_exhausted = m_lastBlockEmpty = m_failed = false;
}

bool GifLzw::Start(std::FILE* file, int initialCodeSize) {
  if (initialCodeSize < 1 || initialCodeSize > 11) return false;
  m_initialCodeSize = initialCodeSize;
  m_clearCode = 1 << initialCodeSize;
  m_endCode = m_clearCode + 1;
  // Codes below the clear code stand for themselves. The end code, should it come before the
  // picture is complete, stands for two zero bytes and the data goes on after it.
  for (int i = 0; i < m_clearCode; ++i) {
    m_suffix[i] = m_first[i] = static_cast<BYTE>(i);
    m_prefix[i] = 0;
    m_length[i] = 1;
  }
  m_prefix[m_endCode] = 0;
  m_suffix[m_endCode] = m_first[m_endCode] = 0;
  m_length[m_endCode] = 2;
  ResetTable();
  ResetBits(file);
  m_freshStart = true;
  m_stringPos = m_stringLength = 0;
  return true;
}

void GifLzw::ResetTable() {
  m_codeSize = m_initialCodeSize + 1;
  m_growth = 1 << (m_initialCodeSize + 1);
  m_nextFree = m_clearCode + 2;
}

int GifLzw::ReadCode(int size) {
  while (m_bitCount < size) {
    if (m_blockPos < m_blockLength) {
      m_bits |= std::uint64_t{m_block[m_blockPos++]} << m_bitCount;
      m_bitCount += 8;
      continue;
    }
    // A code may straddle several short sub-blocks.
    if (m_dataEnded) {
      if (m_bitCount != 0) return -1;
      m_exhausted = true;
      return 0;
    }
    const int count = ReadSubBlock(m_file, m_block);
    if (count >= 0) m_lastBlockEmpty = count == 0;
    if (count <= 0) m_dataEnded = true;
    if (count < 0) return -1;
    m_blockPos = 0;
    m_blockLength = count;
  }
  const int code = static_cast<int>(m_bits & ((1u << size) - 1));
  m_bits >>= size;
  m_bitCount -= size;
  return code;
}

int GifLzw::NextCode() {
  int code = ReadCode(m_codeSize);
  if (m_freshStart || code == m_clearCode) {
    // Only a literal may follow a clear code or start the data; it adds no entry.
    if (!m_freshStart) ResetTable();
    m_freshStart = false;
    while (code == m_clearCode) code = ReadCode(m_codeSize);
    if (code < 0 || code > m_clearCode) return -1;
    m_previous = code;
    return code;
  }
  if (code < 0) return -1;
  if (code == m_endCode) {
    // The rest of the data's sub-blocks are skipped, unless the terminator was just read.
    if (m_lastBlockEmpty) {
      m_lastBlockEmpty = false;
    } else {
      BYTE block[256];
      int count;
      while ((count = ReadSubBlock(m_file, block)) > 0) {
      }
      if (count < 0) return -1;
      m_lastBlockEmpty = true;
    }
  }
  // A code beyond the next free one names no string: the data is broken.
  if (code > m_nextFree) return -1;
  if (m_nextFree < kTableSize) {
    // The new entry is the previous string and the first byte of this one; a code naming the entry
    // being made (the previous string and its own first byte) is then found in the table too.
    const int next = m_nextFree;
    m_prefix[next] = static_cast<WORD>(m_previous);
    m_suffix[next] = code == next ? m_first[m_previous] : m_first[code];
    m_first[next] = m_first[m_previous];
    m_length[next] = static_cast<WORD>(m_length[m_previous] + 1);
    ++m_nextFree;
    if (m_nextFree >= m_growth && m_growth < kTableSize) {
      m_growth *= 2;
      ++m_codeSize;
    }
  }
  m_previous = code;
  return code;
}

void GifLzw::WriteString(int code, BYTE* out) const {
  BYTE* p = out + m_length[code];
  while (code >= m_clearCode) {
    *--p = m_suffix[code];
    code = m_prefix[code];
  }
  *--p = static_cast<BYTE>(code);
}

std::size_t GifLzw::Read(BYTE* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (m_stringPos < m_stringLength) {
      const std::size_t n = std::min(count - done, m_stringLength - m_stringPos);
      std::memcpy(out + done, m_string + m_stringPos, n);
      m_stringPos += n;
      done += n;
      continue;
    }
    if (m_failed) break;
    if (m_exhausted) {
      std::memset(out + done, 0, count - done);
      return count;
    }
    const int code = NextCode();
    if (code < 0) {
      m_failed = true;
      break;
    }
    const std::size_t length = m_length[code];
    if (length <= count - done) {
      WriteString(code, out + done);
      done += length;
    } else {
      WriteString(code, m_string);
      m_stringPos = 0;
      m_stringLength = length;
    }
  }
  return done;
}
