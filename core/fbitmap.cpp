// SPDX-License-Identifier: MIT
#include "core/fbitmap.h"

fbitmap::fbitmap(ui::FormInit init) : Form(init, QStringLiteral("fbitmap"))
{
    // Letters on coloured squares stand for the menu pictures, in the order of the menu items they go to.
    const char* letters = "CLEXNAIETROiepIEitSQ?";
    const ui::OleColor colours[] = {ui::RGB(0, 120, 215), ui::RGB(16, 124, 16), ui::RGB(200, 80, 0),
                                    ui::RGB(120, 60, 160)};
    for (int i = 0; i <= 20; ++i) {
        Image1(i).SetPicture(ui::MakePicture(QString(QLatin1Char(letters[i])), colours[i % 4]));
        Image1(i).Move(i * 255, 0, 240, 240);
    }
    imstatus(0).SetPicture(ui::MakePicture(QStringLiteral("D"), ui::RGB(200, 0, 0), 14));
    imstatus(1).SetPicture(ui::MakePicture(QStringLiteral("C"), ui::RGB(0, 160, 0), 14));
    imstatus(2).SetPicture(ui::MakePicture(QStringLiteral("W"), ui::RGB(230, 160, 0), 14));
    for (int i = 0; i <= 2; ++i)
        imstatus(i).Move(i * 255, 300, 210, 210);
}
