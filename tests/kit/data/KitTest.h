// Ids of the kit tests' resources.
#pragma once

#define IDR_KIT_TOOLS 300
#define IDP_KIT_HOT 301
#define IDM_KIT_MENU 302
#define ID_KIT_LINE 40001
#define ID_KIT_NOTIP 40002
#define ID_KIT_THREE 40003
#define ID_KIT_BETA 40011
#define ID_KIT_GAMMA 40012
#define ID_KIT_OFF 40013
