// Reading the lists a lecture owns (tasks, music): every element must be a new object of exactly
// the list's class. NULL, a reference to an object read before, a count the file cannot hold or
// another class is damage: the archive raises, and what was read before stays in the array, owned
// by the array's owner.
#pragma once

#include "framework/core/CollectionClasses.h"

class CArchive;
struct CRuntimeClass;

void ReadOwnedArray(CArchive& ar, CObArray& array, const CRuntimeClass* required);
