/*
 * One shared, writable format version that starts at kLectureVersion until a loader sets another.
 */
#include "app/DocumentVersion.h"

int& DocumentVersion() {
  static int version = kLectureVersion;
  return version;
}
