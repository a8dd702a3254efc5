// SPDX-License-Identifier: MIT
#pragma once
// The pictures of the toolbar and the menu items: each command its own, from the desktop's free icon
// theme (Adwaita, installed with the program's packages), the S-curve drawn here. Where the theme is
// missing a lettered square stands in, so a command never goes without a picture.

#include "platform/ui/appearance.h"

#include <QList>

// The toolbar's pictures, in the order of ImageList1 (picture 1 first).
QList<ui::Picture> ToolbarPictures();
// The menu items' pictures, elements 0 to 20 of the picture holder's Image1.
QList<ui::Picture> MenuPictures();
