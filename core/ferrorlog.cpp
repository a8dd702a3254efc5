// SPDX-License-Identifier: MIT
#include "core/ferrorlog.h"

#include "core/app.h"

// Edits the error-log choices directly in app_.settings, with no working copy. The constructor
// lays out the controls with Portuguese captions and assigns the handlers; Form_Load then replays
// the stored flags through the same Option handlers that a click runs, and rewrites the captions
// when a language flag asks for it. Option1 and Option2 form one group and Option3 to Option5 the
// other, and each handler leaves one flag of its group set. App::ferrorlog hands out the form
// object.
ferrorlog::ferrorlog(ui::FormInit init, App& app) : Form(init, QStringLiteral("ferrorlog")), app_(app)
{
    SetCaption(QStringLiteral("Error Log"));
    SetDesignClientSize(4560, 3000);
    Image1.Move(180, 150, 480, 480);
    Image1.SetStretch(true);
    Image1.SetPicture(ui::MakePicture(QStringLiteral("L"), ui::RGB(0, 120, 215), 32));
    CheckEL.Move(840, 240, 3540, 315);

    // The File frame's caption starts with blanks: its picture sits over them.
    Frame4.Move(180, 840, 1980, 1440);
    Image7.Move(180, 810, 210, 210);
    Image7.SetStretch(true);
    Image7.SetPicture(ui::MakePicture(QStringLiteral("E"), ui::RGB(196, 43, 28), 16));
    // Each frame is the container of one group of options: the file mode here, the detail level in
    // Frame5.
    Option1.SetContainer(Frame4);
    Option1.Move(180, 420, 1680, 315);
    Option2.SetContainer(Frame4);
    Option2.Move(180, 840, 1680, 315);

    Frame5.Move(2340, 840, 2040, 1440);
    Option3.SetContainer(Frame5);
    Option3.Move(180, 330, 1740, 315);
    Option4.SetContainer(Frame5);
    Option4.Move(180, 690, 1740, 315);
    Option5.SetContainer(Frame5);
    Option5.Move(180, 1050, 1740, 315);

    cok.Move(3300, 2460, 1080, 375);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);
    // Portuguese stands unless Form_Load finds OptEN or OptCT set.
    WriteCaptions(true);

    Load = [this] { Form_Load(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Option3.Click = [this] { Option3_Click(); };
    Option4.Click = [this] { Option4_Click(); };
    Option5.Click = [this] { Option5_Click(); };
    CheckEL.Click = [this] { CheckEL_Click(); };
    cok.Click = [this] { cok_Click(); };
}

void ferrorlog::WriteCaptions(bool portuguese)
{
    // Takes auto& because check boxes, frames and option buttons are different types. fromUtf8 is
    // needed for accented words such as "Mínimo".
    const auto set = [portuguese](auto& control, const char* en, const char* pt) {
        control.SetCaption(QString::fromUtf8(portuguese ? pt : en));
    };
    const auto tip = [portuguese](ui::Control& control, const char* en, const char* pt) {
        control.SetToolTipText(QString::fromUtf8(portuguese ? pt : en));
    };
    set(CheckEL, "Show Error Log", "Mostrar Error Log");
    set(Frame5, "Contents", "Conteúdo");
    set(Option3, "Minimum", "Mínimo");
    tip(Option3, "Minimum", "Mínimo");
    set(Option4, "Normal", "Normal");
    tip(Option4, "New Networks and Milestones numbers are returned, when they are created",
        "Números novos de Redes e Marcos são retornados, quando são criados");
    set(Option5, "Full", "Completo");
    tip(Option5, "Return all messages", "Retorna todas as menssagens");
    set(Frame4, "      File", "      Arquivo");
    tip(Frame4, "ErroMsgTable file", "Arquivo ErroMsgTable");
    set(Option2, "Add", "Adicionar");
    tip(Option2, "Append", "Adicionar ao existente");
    set(Option1, "New", "Novo");
    tip(Option1, "New file", "Novo arquivo");
    tip(Image7, "Error Log", "Error Log");
}

void ferrorlog::Form_Load()
{
    const Settings& s = app_.settings;
    // Each handler clears the other flags of its group, so the first flag set wins.
    if (s.OptELNew)
        Option1_Click();
    if (s.OptELAdd)
        Option2_Click();
    if (s.OptELMin)
        Option3_Click();
    if (s.OptELMed)
        Option4_Click();
    if (s.OptELMax)
        Option5_Click();
    if (s.ChEL)
        CheckEL.SetValue(ui::vbChecked);
    // Portuguese is tested last, so it wins if OptPT is set together with OptEN or OptCT. With
    // none of them set, the constructor's captions stay.
    if (s.OptEN || s.OptCT)
        WriteCaptions(false);
    if (s.OptPT)
        WriteCaptions(true);
}

// Sets the button as well as the flags, because Form_Load calls this without a click.
void ferrorlog::Option1_Click()
{
    app_.settings.OptELNew = true;
    app_.settings.OptELAdd = false;
    Option1.SetValue(true);
}

void ferrorlog::Option2_Click()
{
    app_.settings.OptELAdd = true;
    app_.settings.OptELNew = false;
    Option2.SetValue(true);
}

void ferrorlog::Option3_Click()
{
    Settings& s = app_.settings;
    s.OptELMin = true;
    s.OptELMed = s.OptELMax = false;
    Option3.SetValue(true);
}

// If OptELMin was set before, this leaves Min false, Med true and Max false.
void ferrorlog::Option4_Click()
{
    Settings& s = app_.settings;
    s.OptELMed = true;
    s.OptELMin = s.OptELMax = false;
    Option4.SetValue(true);
}

void ferrorlog::Option5_Click()
{
    Settings& s = app_.settings;
    s.OptELMax = true;
    s.OptELMin = s.OptELMed = false;
    Option5.SetValue(true);
}

// Tests the two plain states by name; another value leaves ChEL as it was.
void ferrorlog::CheckEL_Click()
{
    if (CheckEL.Value() == ui::vbUnchecked)
        app_.settings.ChEL = false;
    else if (CheckEL.Value() == ui::vbChecked)
        app_.settings.ChEL = true;
}

void ferrorlog::cok_Click()
{
    ui::Unload(*this);
}

::ferrorlog& App::ferrorlog()
{
    // Created at first use and kept in ferrorlog_, so later calls return the same object. The
    // leading :: is needed because plain ferrorlog names this member function here, not the form
    // class.
    if (!ferrorlog_)
        ferrorlog_ = &ui.Add<::ferrorlog>(*this);
    return *ferrorlog_;
}
