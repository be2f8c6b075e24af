/*
 * Registers the menu button as a serializable class with schema 1.
 */
#include "app/CFoToolbarMenuButton.h"

#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFoToolbarMenuButton, CBCGPToolbarMenuButton, 1)
