// JpegFile: a JPEG file turned into a 24-bit CDib. The decoding is libjpeg's (JpegDecoder.h); this
// class says where each row of the picture goes. The row helpers are shared by the other readers.
#pragma once

#include <string>

#include "pictures/PictureBuffer.h"
#include "platform/base/WinTypes.h"

class CDib;
class JpegRowSink;

class JpegFile {
 public:
  JpegFile();
  virtual ~JpegFile();
  JpegFile(const JpegFile&) = delete;
  JpegFile& operator=(const JpegFile&) = delete;

  // Decodes the file into a new picture that replaces the previous one. FALSE when decoding failed;
  // the previous picture then stays.
  BOOL Load(LPCWSTR path);

  // The picture as red, green, blue bytes per pixel, top row first, rows not padded; or null.
  // Width and height are 0 until decoding has started.
  PictureBuffer ReadRgb(LPCWSTR path, UINT* width, UINT* height);

  // Exchanges the first and third byte of each 3-byte pixel. FALSE for a null buffer.
  static BOOL SwapRedBlue(BYTE* buffer, UINT width, UINT height);
  // A copy whose rows of width x 3 bytes start rows padded to whole 32-bit words (the pad is zero);
  // stores the padded row size. Null for a null buffer or when memory runs out.
  static PictureBuffer MakeDwordRows(const BYTE* buffer, UINT width, UINT height, UINT* rowBytes);
  // Turns the rows upside down in place. FALSE for a null buffer or when memory runs out.
  static BOOL FlipRows(BYTE* buffer, UINT rowBytes, UINT height);

  // The 24-bit packed DIB (bottom row first) in new movable memory made from RGB rows of the form
  // ReadRgb gives; null when memory runs out.
  static HGLOBAL MakeDibFromRgb(PictureBuffer rgb, UINT width, UINT height);

  // The picture of the last successful load, still owned by the reader; null before.
  CDib* GetDib() const { return m_pDib; }
  const std::u16string& GetErrorText() const { return m_strError; }

 private:
  // Decodes the file into `sink`; on failure sets the error text or shows the library's message.
  // Warnings about damaged data are written to the program's log.
  bool Decode(LPCWSTR path, JpegRowSink* sink);

  std::u16string m_strError;
  CDib* m_pDib;
};
