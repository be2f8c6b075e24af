#include "platform/window/x11/X11Keyboard.h"

#include "platform/window/WindowConstants.h"

#include <X11/keysym.h>

namespace zurerer::window {
namespace {

struct X11KeysymVk {
  unsigned long keysym;
  int vk;
};

constexpr X11KeysymVk kX11KeysymTable[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},        {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},      {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},  {XK_Alt_L, VK_MENU},        {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},        {XK_Meta_R, VK_MENU},
    {XK_Pause, VK_PAUSE},        {XK_Caps_Lock, VK_CAPITAL}, {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},        {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_End, VK_END},            {XK_Home, VK_HOME},         {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},              {XK_Right, VK_RIGHT},       {XK_Down, VK_DOWN},
    {XK_Print, VK_SNAPSHOT},     {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},
    {XK_Super_L, VK_LWIN},       {XK_Super_R, VK_RWIN},      {XK_Menu, VK_APPS},
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},      {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Delete, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Home, VK_HOME},       {XK_KP_End, VK_END},        {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},       {XK_KP_Left, VK_LEFT},      {XK_KP_Right, VK_RIGHT},
    {XK_KP_Up, VK_UP},           {XK_KP_Down, VK_DOWN},      {XK_KP_Insert, VK_INSERT},
    {XK_Num_Lock, VK_NUMLOCK},   {XK_Scroll_Lock, VK_SCROLL},
    {XK_semicolon, VK_OEM_1},    {XK_equal, VK_OEM_PLUS},    {XK_plus, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},    {XK_minus, VK_OEM_MINUS},   {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},        {XK_grave, VK_OEM_3},       {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

// Keys by their place on a US keyboard (evdev key codes), for symbols the table above lacks.
struct X11KeycodeVk {
  unsigned keycode;
  int vk;
};

constexpr X11KeycodeVk kX11UsPositions[] = {
    {20, VK_OEM_MINUS}, {21, VK_OEM_PLUS}, {34, VK_OEM_4},  {35, VK_OEM_6},      {47, VK_OEM_1},
    {48, VK_OEM_7},     {49, VK_OEM_3},    {51, VK_OEM_5},  {59, VK_OEM_COMMA},  {60, VK_OEM_PERIOD},
    {61, VK_OEM_2},     {94, VK_OEM_5},
};

}  // namespace

int VirtualKeyFor(unsigned long keysym, unsigned keycode) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<int>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<int>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<int>('0' + (keysym - XK_0));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F12) return VK_F1 + static_cast<int>(keysym - XK_F1);
  for (const X11KeysymVk& k : kX11KeysymTable)
    if (k.keysym == keysym) return k.vk;
  // Digits sit on the top row even where the layout puts other symbols there unshifted.
  if (keycode >= 10 && keycode <= 18) return static_cast<int>('1' + (keycode - 10));
  if (keycode == 19) return '0';
  for (const X11KeycodeVk& k : kX11UsPositions)
    if (k.keycode == keycode) return k.vk;
  return 0;
}

bool IsAltGrKeysym(unsigned long baseKeysym) {
  return baseKeysym == XK_ISO_Level3_Shift || baseKeysym == XK_Mode_switch;
}

}  // namespace zurerer::window
