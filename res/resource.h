// Ids of the program's resources, shared by res/Zurerer.rc and the code that loads them.
#pragma once

// Board texts.
#define IDS_FO_PAGE                 28090
#define IDS_FO_FILE                 28091
#define IDS_FO_FILE_EXTENSION       28092
#define IDS_FO_FILE_AND_EXT         28093
#define IDS_FO_TOTAL                28185

// Base names of generated shape names and captions, formatted with one number.
#define IDS_FO_NAME_STATICRECT      28094
#define IDS_FO_NAME_STATIC          28095
#define IDS_FO_NAME_EDITBOX         28096
#define IDS_FO_NAME_FRAME           28097
#define IDS_FO_NAME_BUTTON          28098
#define IDS_FO_NAME_CHECKBOX        28099
#define IDS_FO_NAME_RADIO           28100
#define IDS_FO_NAME_COMBOBOX        28101
#define IDS_FO_NAME_LISTBOX         28102
#define IDS_FO_NAME_HSCROLLBAR      28103
#define IDS_FO_NAME_VSCROLLBAR      28104
#define IDS_FO_NAME_SPINEDITBOX     28105
#define IDS_FO_NAME_PROGRESSCTRL    28106
#define IDS_FO_NAME_SLIDERCTRL      28107
#define IDS_FO_NAME_LISTCTRL        28108
#define IDS_FO_NAME_TABCTRL         28109
#define IDS_FO_NAME_CALENDAR        28110
#define IDS_FO_NAME_SEPARATOR       28111
#define IDS_FO_NAME_ROUNDBUTTON     28112
#define IDS_FO_NAME_MARQUEE         28113
#define IDS_FO_NAME_HOTEDITBOX      28114
#define IDS_FO_NAME_IMAGE           28115
#define IDS_FO_NAME_ELLIPSE         28116
#define IDS_FO_NAME_LINE            28117
#define IDS_FO_NAME_POLYGON         28118
#define IDS_FO_NAME_BEZIERLINE      28119
#define IDS_FO_NAME_CLOSEBEZIER     28120
#define IDS_FO_NAME_RECTANGLE       28121
#define IDS_FO_NAME_LINK            28122
#define IDS_FO_NAME_GROUP           28158
#define IDS_FO_NAME_HYLINK          28162
#define IDS_FO_NAME_CUSTOM          28163
#define IDS_FO_NAME_FREELINE        28179
#define IDS_FO_CAPTION_RADIO        28184
#define IDS_FO_NAME_PORT            28390
#define IDS_FO_NAME_DIMLINE         28391
#define IDS_FO_NAME_ROUNDRECT       28392
#define IDS_FO_NAME_COMPOSITE       28393
#define IDS_FO_NAME_BEZIERLINK      28394
#define IDS_FO_NAME_CORNERLINK      28395
#define IDS_FO_NAME_UPRIGHTLINK     28396
#define IDS_FO_NAME_CLOSEFREELINE   28399
#define IDS_FO_NAME_POLYLINE        28400
#define IDS_FO_NAME_GRID            28419

// Shape messages.
#define IDS_FO_NO_CUSTOM_PROPERTY   28156

// The canvas view's undo and redo menu texts.
#define IDS_FO_UNDO_MENU            28195
#define IDS_FO_REDO_MENU            28196

// Descriptions of undoable actions, shown on the status line.
#define IDS_FO_ACTION_ADD           28123
#define IDS_FO_ACTION_ADDS          28124
#define IDS_FO_ACTION_ALIGN_TOP     28126
#define IDS_FO_ACTION_ALIGN_MIDDLE  28127
#define IDS_FO_ACTION_ALIGN_BOTTOM  28128
#define IDS_FO_ACTION_ALIGN_LEFT    28129
#define IDS_FO_ACTION_ALIGN_CENTER  28130
#define IDS_FO_ACTION_ALIGN_RIGHT   28131
#define IDS_FO_ACTION_UNKNOWN       28132
#define IDS_FO_ACTION_FORM_SIZE     28136
#define IDS_FO_ACTION_MOVE          28137
#define IDS_FO_ACTION_MOVES         28138
#define IDS_FO_ACTION_REMOVE        28145
#define IDS_FO_ACTION_REMOVES       28146
#define IDS_FO_ACTION_RESIZE        28148
#define IDS_FO_ACTION_PORT_SIZE     28152
#define IDS_FO_ACTION_ROTATE        28159
#define IDS_FO_ACTION_GROUP         28160
#define IDS_FO_ACTION_UNGROUP       28161
#define IDS_FO_ACTION_MACRO         28186
#define IDS_FO_ACTION_SHAPE_PROP    28192
#define IDS_FO_ACTION_MULTI_UNGROUP 28377
#define IDS_FO_ACTION_MULTI_GROUP   28378
#define IDS_FO_ACTION_BOOL          28401
#define IDS_FO_ACTION_INT           28402
#define IDS_FO_ACTION_STRING        28403
#define IDS_FO_ACTION_FLOAT         28404
#define IDS_FO_ACTION_DOUBLE        28405
#define IDS_FO_ACTION_DWORD         28406
#define IDS_FO_ACTION_DATETIME      28407
#define IDS_FO_ACTION_COLOR         28408

// The canvas's fill textures, in the order of the texture fill types.
#define IDB_FO_TEXTURE_14000        14000
#define IDB_FO_TEXTURE_14001        14001
#define IDB_FO_TEXTURE_14002        14002
#define IDB_FO_TEXTURE_14003        14003
#define IDB_FO_TEXTURE_14004        14004
#define IDB_FO_TEXTURE_14005        14005
#define IDB_FO_TEXTURE_14006        14006
#define IDB_FO_TEXTURE_14007        14007
#define IDB_FO_TEXTURE_14008        14008
#define IDB_FO_TEXTURE_14009        14009
#define IDB_FO_TEXTURE_14010        14010
#define IDB_FO_TEXTURE_14011        14011
#define IDB_FO_TEXTURE_14012        14012
#define IDB_FO_TEXTURE_14013        14013
#define IDB_FO_TEXTURE_14014        14014
#define IDB_FO_TEXTURE_14015        14015
#define IDB_FO_TEXTURE_14016        14016
#define IDB_FO_TEXTURE_14017        14017
#define IDB_FO_TEXTURE_14018        14018
#define IDB_FO_TEXTURE_14019        14019
#define IDB_FO_TEXTURE_14020        14020
#define IDB_FO_TEXTURE_28021        28021
#define IDB_FO_TEXTURE_28022        28022
#define IDB_FO_TEXTURE_28023        28023
#define IDB_FO_TEXTURE_28079        28079
#define IDB_FO_TEXTURE_28080        28080
#define IDB_FO_TEXTURE_28081        28081
#define IDB_FO_TEXTURE_28082        28082
#define IDB_FO_TEXTURE_28083        28083
#define IDB_FO_TEXTURE_28084        28084

// The canvas's shape cursors (cursor types 1-4).
#define IDC_FO_CURSOR_HAND          28356
#define IDC_FO_CURSOR_CROSS         28251
#define IDC_FO_CURSOR_MOVE          28354
#define IDC_FO_CURSOR_LINK          28303

// The canvas view's tool and tracking cursors.
#define IDC_FO_CURSOR_PENCIL        28285
#define IDC_FO_CURSOR_RECT          28293
#define IDC_FO_CURSOR_TEXT          28309
#define IDC_FO_CURSOR_ELLIPSE       28322
#define IDC_FO_CURSOR_LINE          28344
#define IDC_FO_CURSOR_POLYLINE      28346
#define IDC_FO_CURSOR_ANCHOR        29002
#define IDC_FO_CURSOR_OVER_SHAPE    28225
#define IDC_FO_CURSOR_MOVING        28230
#define IDC_FO_CURSOR_POINT         28177
#define IDC_FO_CURSOR_DELETE_POINT  28178

// The page icon of a board's caption bar in form mode.
#define IDI_FO_PAGE_ICON            28040

// The canvas's board list, board dialogs and pickers: the board list's menu and its commands, the
// rename and more-colours dialogs with their controls, the picker texts, and the screen picker's
// icons and cursor.
#define IDR_FO_PAGE_MENU            28046
#define ID_FO_PAGE_ADD              41067
#define ID_FO_PAGE_REMOVE           41068
#define ID_FO_PAGE_CAPTION          41069
#define IDD_FO_RENAME_PAGE          28045
#define IDC_FO_PAGE_NAME            28267
#define IDC_FO_PAGE_NAME_LABEL      29015
#define IDD_FO_MORE_COLORS          28029
#define IDC_FO_MORE_PLACEHOLDER     28351
#define IDC_FO_MORE_RGB_LABEL       29018
#define IDC_FO_MORE_RGB             28218
#define IDC_FO_MORE_HEX_LABEL       29019
#define IDC_FO_MORE_HEX             28222
#define IDC_FO_MORE_CUSTOM          28219
#define IDC_FO_MORE_PICKER          28221
#define IDC_FO_MORE_NEW_LABEL       29016
#define IDC_FO_MORE_CURRENT_LABEL   29017
#define IDC_FO_MORE_SWATCH          28220
#define IDC_FO_MORE_PALETTE         4232
#define IDS_FO_MORE_COLORS          28086
#define IDS_FO_LINE_CUSTOM          28087
#define IDS_FO_EXPORT               28183
#define IDI_FO_PICKER               28422
#define IDI_FO_PICKER_EMPTY         28423
#define IDC_FO_PICKER_DRAG          28217

// ---- The application shell: the lecture document's type and its messages.
// The document template's string: window title, document name, file type, filter, extension and
// the desktop's type name and description.
#define IDR_ZURERER_DOCUMENT        1
#define IDS_LECTURE_RECOVERED       27001

// ---- The drawing layer: the drawing view's tool, width, colour and board commands, its context
// menu, and the close-tool window's buttons and images.
#define IDR_DRAW_TOOLS_MENU         27101
#define ID_DRAW_LINE                32776
#define ID_DRAW_POLYLINE            32777
#define ID_DRAW_FREE_PEN            32778
#define ID_DRAW_TEXT                32779
#define ID_DRAW_PICTURE             32780
#define ID_DRAW_RECT                32781
#define ID_DRAW_ELLIPSE             32782
#define ID_DRAW_SOLID_RECT          32783
#define ID_DRAW_SOLID_ELLIPSE       32784
#define ID_DRAW_CLEAR_ALL           32785
#define ID_DRAW_BRUSH               32786
#define ID_DRAW_MOVE                32787
#define ID_DRAW_SAVE_TO_BOARD       34019
#define ID_DRAW_RETURN_TO_WIN       34021
#define ID_DRAW_EXIT                34022
#define ID_PEN_SMALL                34029
#define ID_PEN_MIDDLE               34030
#define ID_PEN_LARGE                34031
#define ID_COLOR_ORANGE             34033
#define ID_COLOR_PINK               34034
#define ID_COLOR_BLUE               34035
#define ID_COLOR_GREEN              34036
#define ID_COLOR_YELLOW             34037
#define ID_COLOR_WHITE              34038
#define ID_COLOR_BLACK              34039
#define ID_COLOR_RED                34040
#define ID_COLOR_NONE               34041
#define IDC_CLOSE_TOOL              507
#define IDC_RETURN_TO               513
#define IDB_CLOSE_TOOL              223
#define IDB_RETURN_TO               224
#define IDB_TAB_TASKS               225
#define IDB_TAB_SELECTED            226
#define IDB_TAB_NORMAL              227
#define IDB_TAB_HOVER               228
#define IDB_TAB_BOARDS              229
#define IDB_TAB_TIMER               230
#define IDB_TAB_MUSIC               231
#define IDB_TAB_DRAWING             232
#define IDR_DRAW_TOOLS_IMAGES       275
#define IDB_DRAW_TOOLS_IMAGES       283
#define IDR_DRAW_COLOR_IMAGES       284
#define IDB_DRAW_COLOR_IMAGES       286
#define IDR_DRAW_WIDTH_IMAGES       287
#define IDB_DRAW_WIDTH_IMAGES       289
#define IDR_DRAW_BOARD_IMAGES       290
#define IDB_DRAW_BOARD_IMAGES       292

// ---- The application's own dialogs: the options pages with their controls and the sheet's title,
// the About box, the picture file dialog's preview template, and the image picker's label text
// (the canvas's "Custom..." string).
#define IDS_OPTIONS_SET             24138
#define ID_PANEL_OPTIONS            33789
#define IDD_OPT_GENERAL             21283
#define IDC_OPT_TOPMOST             1204
#define IDC_OPT_NO_VERSION_CHECK    1209
#define IDC_OPT_DRAWING_CONTINUED   1210
#define IDD_OPT_HOTKEY              105
#define IDC_HOTKEY_SWITCH_CHECK     1162
#define IDC_HOTKEY_SWITCH           1163
#define IDC_HOTKEY_DESKTOP_CHECK    1164
#define IDC_HOTKEY_DESKTOP          1165
#define IDC_HOTKEY_FULLZOOM_CHECK   1166
#define IDC_HOTKEY_FULLZOOM         1167
#define IDC_HOTKEY_ZOOM_CHECK       1168
#define IDC_HOTKEY_ZOOM             1169
#define IDC_HOTKEY_SPOTLIGHT_CHECK  1170
#define IDC_HOTKEY_SPOTLIGHT        1171
#define IDC_HOTKEY_POINTER_CHECK    1172
#define IDC_HOTKEY_POINTER          1173
#define IDC_HOTKEY_CURTAIN_CHECK    1174
#define IDC_HOTKEY_CURTAIN          1175
#define IDC_HOTKEY_MUSIC_CHECK      1176
#define IDC_HOTKEY_MUSIC            1177
#define IDD_ABOUT                   20102
#define IDC_ABOUT_VERSION           24105
#define IDC_ABOUT_TEXT              24106
#define IDC_ABOUT_WEB               20096
#define IDC_ABOUT_MAIL              20097
#define IDS_ABOUT_MAIL              20099
#define IDS_PICTURE_FILTER          26030
#define IDD_PICTURE_PREVIEW         9000
#define IDC_PREVIEW_AREA            9001
#define IDC_PREVIEW_WIDTH           9002
#define IDC_PREVIEW_HEIGHT          9003
#define IDC_PREVIEW_EMPTIED         9004
#define IDC_PREVIEW_SIZE            9005
#define IDC_PREVIEW_SHOW            9006

// ---- The presentation tools.
#define IDC_GRAB_HAND               28357

// ---- The control panel's menus: the images of the File menu's commands (toolbar and picture).
#define IDR_PANEL_MENU_IMAGES       182
#define IDB_PANEL_MENU_IMAGES       264

// ---- The control panel: its buttons, caption, tab strip and pane area, the panes' window ids and
// the tab tips' tool ids, and the buttons' pictures (written by draw/make-drawing-pictures).
#define IDC_PANEL_TAB               1178
#define IDC_PANEL_MINIMIZE          1180
#define IDC_PANEL_CLOSE             1181
#define IDC_PANEL_MENU              1182
#define IDC_PANEL_DOCK_TOP          1184
#define IDC_PANEL_DOCK_BOTTOM       1185
#define IDC_PANEL_DOCK_LEFT         1186
#define IDC_PANEL_DOCK_RIGHT        1187
#define IDC_PANEL_PANE_AREA         1188
#define IDC_PANEL_SWITCH            1196
#define IDC_PANEL_CAPTION           1197
#define IDC_PANEL_ICON              1203
#define IDC_PANEL_INTRODUCE         1212
#define IDD_MEETING_PANE            101
#define IDC_TASKS_PANE              118
#define IDC_BOARDS_PANE             121
#define IDC_MUSIC_PANE              505
#define IDC_TOOLS_PANE              506
#define IDB_PANEL_MENU              139
#define IDB_PANEL_DOCK_TOP          142
#define IDB_PANEL_DOCK_BOTTOM       143
#define IDB_PANEL_DOCK_LEFT         144
#define IDB_PANEL_DOCK_RIGHT        146
#define IDB_PANEL_CLOSE_HOT         147
#define IDB_PANEL_CLOSE             148
#define IDB_PANEL_CLOSE_OFF         149
#define IDB_PANEL_DOCK_TOP_HOT      200
#define IDB_PANEL_DOCK_BOTTOM_HOT   203
#define IDB_PANEL_DOCK_LEFT_HOT     206
#define IDB_PANEL_SWITCH            210
#define IDB_PANEL_DOCK_RIGHT_HOT    211
#define IDB_PANEL_MINIMIZE_HOT      220
#define IDB_PANEL_MINIMIZE          221
#define IDB_PANEL_IMAGE             222
#define IDB_PANEL_INTRODUCE         274

// ---- The meeting pane, its Advanced dialog, the tools pane and its pen panel. Control numbers
// belong to their dialog; where another dialog's control already has the number, the name stands
// for that number.
#define IDC_MEETING_SHOW_BACKGROUND 1103
#define IDC_MEETING_IMAGE_PATH      1104
#define IDC_MEETING_MINUTES         1110
#define IDC_MEETING_AT              1111
#define IDC_MEETING_AFTER           1112
#define IDC_MEETING_START           1113
#define IDC_MEETING_MINUTES_SPIN    1114
#define IDC_MEETING_START_TIME      1115
#define IDC_MEETING_MINUTES_LABEL   1119
#define IDC_MEETING_STOP            1120
#define IDC_MEETING_ADVANCED        1121
#define IDC_MEETING_BEGIN_LABEL     1199
#define IDC_MEETING_COUNT_UP        1200
#define IDC_MEETING_COUNT_DOWN      1201
#define IDC_MEETING_FADED_BACKGROUND IDC_HOTKEY_POINTER
#define IDC_MEETING_IMAGE_BACKGROUND IDC_HOTKEY_CURTAIN_CHECK
#define IDB_MEETING_STOP            194
#define IDB_MEETING_START           201
#define IDD_CLOCK_ADVANCED          169
#define IDC_ADVANCED_SHOW_ELAPSED   1131
#define IDC_ADVANCED_STOP_MUSIC     1132
#define IDC_ADVANCED_OPACITY        1134
#define IDC_ADVANCED_SCALE          1135
#define IDC_ADVANCED_POSITION       1137
#define IDC_ADVANCED_OPACITY_LABEL  1155
#define IDC_ADVANCED_POSITION_LABEL 1156
#define IDD_PEN_PANEL               177
#define IDC_PEN_OPACITY             1045
#define IDC_PEN_COLOR               1046
#define IDC_PEN_OPACITY_LABEL       IDC_HOTKEY_FULLZOOM_CHECK
#define IDC_PEN_SIZE_LABEL          IDC_HOTKEY_ZOOM
#define IDC_PEN_MORE                IDC_HOTKEY_SPOTLIGHT
#define IDC_PEN_WIDTH_SPIN          IDC_HOTKEY_POINTER_CHECK
#define IDC_PEN_WIDTH               1207
#define IDC_PEN_LINE_STYLE          1211
#define IDR_TOOLS_DRAW              188
#define IDR_TOOLS_SHAPES            189
#define IDR_TOOLS_INDICATOR         190
#define IDB_TOOLS_DRAW_HOT          195
#define IDB_TOOLS_INDICATOR_HOT     196
#define IDB_TOOLS_SHAPES_HOT        213
#define IDB_ARROW_STYLE_7           266
#define IDB_ARROW_STYLE_0           267
#define IDB_ARROW_STYLE_1           268
#define IDB_ARROW_STYLE_2           269
#define IDB_ARROW_STYLE_3           270
#define IDB_ARROW_STYLE_5           271
#define IDB_ARROW_STYLE_6           272
#define IDB_ARROW_STYLE_4           293
#define IDB_ARROW_STYLE_8           294
#define ID_TOOL_POINTER             32771
#define ID_TOOL_ZOOM                32772
#define ID_TOOL_SPOTLIGHT           32773
#define ID_TOOL_CURTAIN             32774
#define ID_TOOL_FULL_ZOOM           32775
#define ID_TOOL_LIGHTS_OFF          34042
// ---- The boards pane: its toolbar (commands, images and lit images) and the background colour
// and export commands; new board, remove and rename are the board list's commands.
#define IDR_BOARDS_TOOLBAR          178
#define IDB_BOARDS_TOOLBAR_HOT      180
#define ID_BOARD_BACKGROUND         33791
#define ID_BOARD_EXPORT             34032

// ---- The tasks pane and its address dialog, the music pane and its player panel: toolbars, lists,
// commands, file filters and pictures (written by tools/make-tasks-music-pictures). The player panel's
// controls and the address dialog's prompt share their numbers with controls of other dialogs.
#define IDR_TASKS_TOOLBAR           185
#define IDP_TASKS_TOOLBAR_HOT       198
#define IDC_TASKS_TOOLBAR           501
#define IDC_TASKS_LIST              500
#define ID_TASKS_ADD                33792
#define ID_TASKS_REMOVE             33793
#define ID_TASKS_URL                33794
#define IDS_TASKS_FILTER            26028
#define IDD_ADDRESS                 20169
#define IDC_ADDRESS_TITLE_LABEL     20103
#define IDC_ADDRESS_PROMPT          IDD_ABOUT
#define IDC_ADDRESS                 21057
#define IDC_ADDRESS_TITLE           21088
#define IDR_MUSIC_TOOLBAR           187
#define IDP_MUSIC_TOOLBAR_HOT       197
#define IDC_MUSIC_TOOLBAR           502
#define IDC_MUSIC_LIST              504
#define ID_MUSIC_ADD                33795
#define ID_MUSIC_REMOVE             33796
#define ID_MUSIC_UP                 33811
#define ID_MUSIC_DOWN               33786
#define IDS_MUSIC_FILTER            26029
#define IDB_MUSIC_ROW               193
#define IDP_MUSIC_PAUSE             191
#define IDP_MUSIC_PLAY              192
#define IDD_MUSIC_PLAYER            104
#define IDC_MUSIC_PLAY              IDC_HOTKEY_CURTAIN
#define IDC_MUSIC_LOOP              IDC_HOTKEY_MUSIC_CHECK
#define IDC_MUSIC_VOLUME            IDC_HOTKEY_MUSIC
