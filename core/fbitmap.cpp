// SPDX-License-Identifier: MIT
#include "core/fbitmap.h"

#include "core/command_pictures.h"

// Fills the holder once, at construction: 21 menu pictures and three letter pictures for the
// connection states, each placed in a row by its index.
fbitmap::fbitmap(ui::FormInit init) : Form(init, QStringLiteral("fbitmap"))
{
    const QList<ui::Picture> pictures = MenuPictures();
    // MenuPictures must give at least 21 entries, since pictures[20] is read.
    for (int i = 0; i <= 20; ++i) {
        Image1(i).SetPicture(pictures[i]);
        Image1(i).Move(i * 255, 0, 240, 240);
    }
    imstatus(0).SetPicture(ui::MakePicture(QStringLiteral("D"), ui::RGB(200, 0, 0), 14));
    imstatus(1).SetPicture(ui::MakePicture(QStringLiteral("C"), ui::RGB(0, 160, 0), 14));
    imstatus(2).SetPicture(ui::MakePicture(QStringLiteral("W"), ui::RGB(230, 160, 0), 14));
    for (int i = 0; i <= 2; ++i)
        imstatus(i).Move(i * 255, 300, 210, 210);
}
