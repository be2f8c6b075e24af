// Lectures for the document tests: a fixed new lecture, one with every kind of record, and the file
// helpers around them.
#pragma once

#include <memory>
#include <string>

#include "app/CZurererDoc.h"
#include "tests/app/AppTestSupport.h"

namespace apptest {

// The meeting's target time every test lecture carries, so files are byte-for-byte repeatable.
constexpr DWORD kFixedTargetTime = 0x5F000000;

// A document that deletes itself the framework's way is not wanted here: the tests own it.
std::unique_ptr<CZurererDoc> NewDocument();
// A new lecture with the fixed target time.
std::unique_ptr<CZurererDoc> NewLecture();
// A lecture with boards (pictures, text, a copy with an embedded picture, a picture-file
// background), changed meeting settings, a file task and a web task and two music files.
std::unique_ptr<CZurererDoc> FullLecture();
// A new lecture with `boards` boards in all, each holding a few shapes.
std::unique_ptr<CZurererDoc> LectureOfBoards(int boards);
// The bytes a document saves.
Bytes SavedBytes(CZurererDoc& doc, const std::string& path);

}  // namespace apptest
