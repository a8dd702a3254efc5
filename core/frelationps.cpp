// SPDX-License-Identifier: MIT
#include "core/frelationps.h"

#include "core/app.h"
#include "core/edit_rules.h"

namespace
{
// Indexed by element minus 7, so element 9 gives FF. Used for a typed "?" and for a box left empty
// at OK.
const char* const kDefaults[] = {"FS", "SS", "FF", "SF"}; // elements 7 to 10
}

// The handlers are assigned after the layout, so Form_Load's writes are the first that can reach
// TextProj_Change.
frelationps::frelationps(ui::FormInit init, App& app) : Form(init, QStringLiteral("frelationps")), app_(app)
{
    SetCaption(QStringLiteral("Relation Type"));
    SetDesignClientSize(4680, 2820);
    Image1.Move(180, 180, 480, 480);
    Image1.SetStretch(true);
    Image1.SetPicture(ui::MakePicture(QStringLiteral("R"), ui::RGB(16, 124, 16), 32));
    Label1.Move(840, 240, 3660, 420);
    Label1.SetWordWrap(true);
    Frame2.Move(180, 840, 3060, 1800);
    Frame2.SetCaption(QStringLiteral("RelationType"));
    const char* captions[] = {"Finish to Start:", "Start to Start:", "Finish to Finish:", "Start to Finish:"};
    // Elements count from 7, so i - 7 gives both the row and the array position: element 8 is row
    // 1, with its label at 300 + 360 = 660 and its box 30 higher.
    for (int i = 7; i <= 10; ++i) {
        LabelProj(i).SetContainer(Frame2);
        LabelProj(i).Move(180, 300 + (i - 7) * 360, 1560, 285);
        LabelProj(i).SetBackStyle(0);
        LabelProj(i).SetCaption(QString::fromLatin1(captions[i - 7]));
        TextProj(i).SetContainer(Frame2);
        TextProj(i).Move(1800, 270 + (i - 7) * 360, 1080, 315);
    }
    cok.Move(3420, 960, 1080, 375);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);

    Load = [this] { Form_Load(); };
    TextProj.Wire([this](ui::TextBox& box, int index) {
        box.Change = [this, index] { TextProj_Change(index); };
        box.GotFocus = [this, index] { TextProj_GotFocus(index); };
    });
    cok.Click = [this] { cok_Click(); };
}

void frelationps::Form_Load()
{
    Label1.SetCaption(QStringLiteral("Language-dependent configured in PS module"));
    const Settings& s = app_.settings;
    const QString words[] = {s.pstipoFS, s.pstipoSS, s.pstipoFF, s.pstipoSF};
    for (int i = 7; i <= 10; ++i) {
        TextProj(i).SetToolTipText(QStringLiteral("RelationType configured in PS module"));
        TextProj(i).SetText(words[i - 7]);
    }
}

// Goes over all four boxes whichever one changed. The writes made here raise Change again, but
// that pass finds the text upper-cased and no "?" left, so it ends there.
void frelationps::TextProj_Change(int)
{
    for (int i = 7; i <= 10; ++i)
        UpperCaseInPlace(TextProj(i));
    for (int i = 7; i <= 10; ++i)
        ReplaceQuestionMark(TextProj(i), QString::fromLatin1(kDefaults[i - 7]));
}

void frelationps::TextProj_GotFocus(int)
{
    for (int i = 7; i <= 10; ++i)
        SelectWholeText(TextProj(i));
}

void frelationps::cok_Click()
{
    Settings& s = app_.settings;
    // Pointers to the settings in the order of the boxes, so that one loop can store each word and
    // replace an empty one: clearing element 10 stores SF.
    QString* words[] = {&s.pstipoFS, &s.pstipoSS, &s.pstipoFF, &s.pstipoSF};
    for (int i = 7; i <= 10; ++i) {
        *words[i - 7] = TextProj(i).Text();
        if (words[i - 7]->isEmpty())
            *words[i - 7] = QString::fromLatin1(kDefaults[i - 7]);
    }
    ui::Unload(*this);
}
