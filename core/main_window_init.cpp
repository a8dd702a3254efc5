// SPDX-License-Identifier: MIT
// The main window's start-up steps: toolbar pictures, menu pictures and the initial state.

#include "core/app.h"
#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/menu_states.h"
#include "core/windows_services.h"

#include <QLocale>

// Places toolbar and menu pictures by fixed position and brings the window to its start state from
// the settings. A button or menu item inserted ahead of others shifts the positions, so the tables
// here must change with it. InitMainWindow also writes defaults back into the settings where
// nothing is chosen, and hides a bar through its View menu handler.
void fvek::ToolbarImages()
{
    Toolbar1.SetImageList(&ImageList1);
    // Positions left out, such as 4 and 11, get no picture, while the image numbers run on without
    // gaps: button 5 takes image 4 and button 21 takes image 16.
    const int pictureButtons[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 18, 20, 21};
    int image = 1;
    for (int button : pictureButtons)
        Toolbar1.Buttons(button).SetImage(image++);
}

void fvek::SetMenuBitmaps()
{
    // Menu and item positions count separators, as the menus stand when the window loads.
    const struct {
        int menu, item;
    } places[] = {{0, 0}, {0, 4}, {0, 7}, {0, 10}, {1, 0}, {1, 1}, {1, 3}, {1, 4}, {1, 6}, {1, 8}, {1, 9},
                  {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 3}, {3, 4}, {4, 0}, {5, 0}, {9, 0}};
    ::fbitmap& pictures = app_.fbitmap();
    const QList<ui::Menu*> bar = Menus();
    // The index is both the row in places and the Image1 number, so the bound must follow the
    // table's 21 rows.
    for (int element = 0; element <= 20; ++element) {
        const auto [menu, item] = places[element];
        // An item that is not there stays without a picture.
        if (menu < bar.size() && item < bar[menu]->Items().size())
            bar[menu]->Items()[item]->SetBitmap(pictures.Image1(element).Picture());
    }
}

void fvek::InitMainWindow()
{
    Settings& s = app_.settings;
    // Zero counts as no stored value and leaves the window where it is.
    if (s.fvekTop != 0)
        SetTop(s.fvekTop);
    if (s.fvekLeft != 0)
        SetLeft(s.fvekLeft);
    if (s.fvekHeight != 0)
        SetHeight(s.fvekHeight);
    if (s.fvekWidth != 0)
        SetWidth(s.fvekWidth);
    // The handler flips the flag, so it is raised first: the click then turns it back to false,
    // hides the bar and unchecks the item.
    if (!s.Tool) {
        s.Tool = true;
        mtoolbar_Click();
    }
    if (!s.Status) {
        s.Status = true;
        mstatusbar_Click();
    }
    // A group with no flag set gets its default; an existing choice is kept.
    if (!s.OptEN && !s.OptPT && !s.OptCT)
        s.OptEN = true;
    if (!s.OptELNew && !s.OptELAdd)
        s.OptELNew = true;
    if (!s.OptELMin && !s.OptELMed && !s.OptELMax)
        s.OptELMed = true;
    SetCaption(MainCaption());
    ui::StatusPanel connection = StatusBar1.Panels(2);
    connection.SetPicture(app_.fbitmap().imstatus(0).Picture());
    connection.SetText(QStringLiteral("Disconnected "));
    mescala.SetChecked(false);
    connection.SetToolTipText(WindowsUserName(app_) + QStringLiteral(" is not connected "));
    StatusBar1.Panels(3).SetToolTipText(QLocale().toString(app_.clock->Now().date(), QLocale::LongFormat));
    DisableCurveMenus(app_);
    mpastetable.SetEnabled(false);
    DisableTableMenus(app_);
    QString* words[] = {&s.pstipoFS, &s.pstipoSS, &s.pstipoFF, &s.pstipoSF};
    const char* defaults[] = {"FS", "SS", "FF", "SF"};
    for (int i = 0; i < 4; ++i)
        if (words[i]->isEmpty())
            *words[i] = QString::fromLatin1(defaults[i]);
}
