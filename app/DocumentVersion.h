// The format version of the lecture being read or written: 2, or while a lecture loads, the version
// its file names. Board backgrounds read it to know whether their embedded picture is stored.
#pragma once

constexpr int kLectureVersion = 2;

int& DocumentVersion();
