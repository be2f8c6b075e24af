// The list view's items and columns: their texts, images, data and states as the LVM_* messages
// set and get them, inserting and deleting with the notifications that go with it, column widths
// (fitted to the texts on request) and sorting through a caller's comparison.
#pragma once

#include <string>

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

// The text of a sub-item, made when missing.
std::u16string& ListSubText(ListViewItem& it, int sub);
// Copies text into a caller's buffer of size characters, cut to fit; the characters copied.
int ListCopyText(const std::u16string& text, LPWSTR buffer, int size);
const std::u16string& ListText(const ListViewState& s, int item, int sub);
int ListImageOf(const ListViewState& s, int item, int sub);

BOOL ListSetItem(HWND hwnd, ListViewState& s, const LVITEMW& item);
BOOL ListGetItem(const ListViewState& s, LVITEMW& item);
int ListInsertItem(HWND hwnd, ListViewState& s, const LVITEMW& item);
BOOL ListDeleteItem(HWND hwnd, ListViewState& s, int i);
BOOL ListDeleteAll(HWND hwnd, ListViewState& s);

int ListInsertColumn(HWND hwnd, ListViewState& s, int at, const LVCOLUMNW& col);
BOOL ListDeleteColumn(HWND hwnd, ListViewState& s, int column);
BOOL ListGetColumn(const ListViewState& s, int column, LVCOLUMNW& col);
BOOL ListSetColumn(HWND hwnd, ListViewState& s, int column, const LVCOLUMNW& col);
BOOL ListSetColumnWidth(HWND hwnd, ListViewState& s, int column, int width);

void ListSort(HWND hwnd, ListViewState& s, PFNLVCOMPARE compare, LPARAM data);

}  // namespace zurerer::controls
