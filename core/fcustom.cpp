// SPDX-License-Identifier: MIT
#include "core/fcustom.h"

#include "core/app.h"
#include "core/edit_rules.h"

// Lets the user edit six words kept in the settings: four relation types and two flags. The
// constructor lays out the boxes and assigns the handlers, Form_Load copies the settings into the
// boxes, and cok_Click copies them back and unloads the form. In between, a text change in one box
// runs TextCustom_Change over the whole set. The order FS, SS, FF, SF, Yes, No is repeated in the
// captions, Form_Load, TextCustom_Change and cok_Click, so it must be changed in all of them
// together.
fcustom::fcustom(ui::FormInit init, App& app) : Form(init, QStringLiteral("fcustom")), app_(app)
{
    SetCaption(QStringLiteral("Relation Type and Flag"));
    SetDesignClientSize(4680, 3960);
    Image1.Move(180, 180, 480, 480);
    Image1.SetStretch(true);
    Image1.SetPicture(ui::MakePicture(QStringLiteral("R"), ui::RGB(0, 120, 215), 32));
    Label1.Move(840, 240, 3660, 420);
    Label1.SetWordWrap(true);
    Frame2.Move(180, 840, 3060, 1800);
    Frame2.SetCaption(QStringLiteral("RelationType"));
    Frame3.Move(180, 2760, 3060, 1020);
    Frame3.SetCaption(QStringLiteral("Flag"));
    const char* captions[] = {"Finish to Start", "Start to Start", "Finish to Finish", "Start to Finish", "Yes", "No"};
    for (int i = 0; i <= 5; ++i) {
        // Elements 0 to 3 go into Frame2; 4 and 5 start again at row 0 in Frame3. Element 5 is row
        // 1, so its label's top is 300 + 360 = 660.
        ui::Frame& frame = i < 4 ? Frame2 : Frame3;
        const int row = i < 4 ? i : i - 4;
        LabelCustom(i).SetContainer(frame);
        LabelCustom(i).Move(180, 300 + row * 360, 1560, 285);
        LabelCustom(i).SetBackStyle(0);
        LabelCustom(i).SetCaption(QString::fromLatin1(captions[i]));
        TextCustom(i).SetContainer(frame);
        TextCustom(i).Move(1800, 270 + row * 360, 1080, 315);
    }
    cok.Move(3420, 960, 1080, 375);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);

    Load = [this] { Form_Load(); };
    TextCustom.Wire([this](ui::TextBox& box, int index) {
        box.Change = [this, index] { TextCustom_Change(index); };
        box.GotFocus = [this, index] { TextCustom_GotFocus(index); };
    });
    cok.Click = [this] { cok_Click(); };
}

void fcustom::Form_Load()
{
    Label1.SetCaption(QStringLiteral("Language-dependent used in MSProject"));
    const Settings& s = app_.settings;
    const QString words[] = {s.tipoFS, s.tipoSS, s.tipoFF, s.tipoSF, s.flagYes, s.flagNo};
    for (int i = 0; i <= 5; ++i)
        TextCustom(i).SetText(words[i]);
}

// Ignores which box changed and goes over them all. Only the four relation words are upper-cased,
// so a flag such as "Yes" keeps its case. A "?" in box 2 becomes "FF".
void fcustom::TextCustom_Change(int)
{
    for (int i = 0; i <= 3; ++i)
        UpperCaseInPlace(TextCustom(i));
    const char* relation[] = {"FS", "SS", "FF", "SF"};
    for (int i = 0; i <= 3; ++i)
        ReplaceQuestionMark(TextCustom(i), QString::fromLatin1(relation[i]));
    ReplaceQuestionMark(TextCustom(4), QStringLiteral("Yes"));
    ReplaceQuestionMark(TextCustom(5), QStringLiteral("No"));
}

void fcustom::TextCustom_GotFocus(int)
{
    for (int i = 0; i <= 5; ++i)
        SelectWholeText(TextCustom(i));
}

void fcustom::cok_Click()
{
    // No box reaches the settings before this click, so closing the form another way keeps the old
    // words.
    Settings& s = app_.settings;
    s.tipoFS = TextCustom(0).Text();
    s.tipoSS = TextCustom(1).Text();
    s.tipoFF = TextCustom(2).Text();
    s.tipoSF = TextCustom(3).Text();
    s.flagYes = TextCustom(4).Text();
    s.flagNo = TextCustom(5).Text();
    ui::Unload(*this);
}
