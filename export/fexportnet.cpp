// SPDX-License-Identifier: MIT
#include "export/fexportnet.h"

#include "core/app.h"
#include "export/fexportnet_pictures.h"
#include "import/network_table_boxes.h"
#include "options/fopcoes.h"

// Lays out the export dialog and ties its boxes to the app's settings. The constructor places the
// controls and wires the handlers, SetLayout picks the frames to show, and Form_Load fills in the
// texts and ticks the boxes whose settings are on. A click stores its setting through SetFlag and,
// where boxes depend on one another, applies the coupling, which may click other boxes in turn.
// OK, Cancel and the close box leave their answer in gDialogCanceled. The handlers must be wired
// before the load, which relies on them.
fexportnet::fexportnet(ui::FormInit init, App& app) : Form(init, QStringLiteral("fexportnet")), app_(app)
{
    SetDesignClientSize(6990, 4860);
    Label1.Move(360, 240, 855, 255);
    Label1.SetCaption(QStringLiteral("MSProject"));
    Label2.Move(1320, 240, 3975, 255);
    Label2.SetCaption(QStringLiteral("Project"));
    Label3.Move(6000, 240, 735, 255);
    Frame1.Move(240, 720, 2655, 1545);
    Frame1.SetCaption(QStringLiteral("Objetos"));
    Frame2.Move(3240, 720, 2055, 1185);
    Frame2.SetCaption(QStringLiteral("Complementos"));
    Frame4.Move(240, 2400, 2415, 2265);
    Frame4.SetCaption(QStringLiteral("Network"));
    struct Box {
        ui::CheckBox& box;
        ui::Frame& frame;
        int left, top, width;
        const char* caption;
        ui::Image& image;
        ExportBox picture;
    };
    const Box boxes[] = {
        {CheckNet, Frame1, 435, 315, 2055, "Rede e Atividade", Image1, ExportBox::Network},
        {CheckRel, Frame1, 435, 705, 2055, "Relacionamento", Image2, ExportBox::Relation},
        {CheckRec, Frame1, 435, 1080, 2055, "Recurso", Image3, ExportBox::Resource},
        {CheckUf, Frame2, 320, 300, 1575, "User Field", Image4, ExportBox::UserField},
        {CheckOf, Frame2, 320, 705, 1575, "Other Field", Image5, ExportBox::OtherField},
        {CheckTNet, Frame4, 435, 300, 1815, "Network", Image6, ExportBox::Network},
        {CheckTAct, Frame4, 435, 680, 1815, "Activity", Image7, ExportBox::Activity},
        {CheckTActE, Frame4, 435, 1060, 1815, "ActivityElement", Image8, ExportBox::Resource},
        {CheckTActM, Frame4, 435, 1440, 1815, "ActivityMilestone", Image9, ExportBox::Milestone},
        {CheckTRel, Frame4, 435, 1820, 1815, "Relation", Image10, ExportBox::Relation},
    };
    for (const Box& b : boxes) {
        b.box.SetContainer(b.frame);
        b.box.Move(b.left, b.top, b.width, 300);
        b.box.SetCaption(QString::fromUtf8(b.caption));
        b.image.SetContainer(b.frame);
        // The picture stands 300 left of its box (435 gives 135) and 30 lower, which centres its
        // height of 240 on the box's 300.
        b.image.Move(b.left - 300, b.top + 30, 240, 240);
        b.image.SetStretch(true);
        b.image.SetPicture(ExportBoxPicture(b.picture));
    }
    cok.Move(5640, 840, 1095, 340);
    cok.SetCaption(QStringLiteral("OK"));
    cok.SetDefault(true);
    ccancelar.Move(5640, 1320, 1095, 340);
    ccancelar.SetCaption(QStringLiteral("Cancelar"));
    copcoes.Move(5640, 1920, 1095, 340);
    copcoes.SetCaption(QStringLiteral("Op\u00e7\u00f5es"));

    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    CheckNet.Click = [this] { CheckNet_Click(); };
    CheckRel.Click = [this] { CheckRel_Click(); };
    CheckRec.Click = [this] { CheckRec_Click(); };
    CheckUf.Click = [this] { CheckUf_Click(); };
    CheckOf.Click = [this] { CheckOf_Click(); };
    CheckTNet.Click = [this] { CheckTNet_Click(); };
    CheckTAct.Click = [this] { CheckTAct_Click(); };
    CheckTActE.Click = [this] { CheckTActE_Click(); };
    CheckTActM.Click = [this] { CheckTActM_Click(); };
    CheckTRel.Click = [this] { CheckTRel_Click(); };
    cok.MouseMove = [this](int, int, float, float) { cok_MouseMove(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
    copcoes.Click = [this] { copcoes_Click(); };
}

::fexportnet& App::fexportnet()
{
    // Made at the first call; later calls answer the same form.
    if (!fexportnet_)
        fexportnet_ = &ui.Add<::fexportnet>(*this);
    return *fexportnet_;
}

void fexportnet::SetLayout(Layout layout)
{
    if (layout == Layout::Plan) {
        Label1.SetCaption(QStringLiteral("MSProject"));
        // The table frame keeps its place below the shortened dialog. The form's height counts the title
        // bar, so the frame's top edge would still show inside: it is hidden as well.
        SetHeight(2870);
        Frame4.SetVisible(false);
        return;
    }
    Label1.SetCaption(QStringLiteral("Project"));
    Frame1.SetVisible(false);
    Frame2.SetVisible(false);
    // The table frame takes the place of the two hidden ones. It ends at 720 + 2265 = 2985, within
    // the height of 3525 set below.
    Frame4.SetTop(720);
    Frame4.SetVisible(true);
    copcoes.SetVisible(false);
    SetHeight(3525);
}

void fexportnet::Form_Load()
{
    try {
        Settings& s = app_.settings;
        SetCaption(app_.transfer.gProcessTitle);
        Label2.SetCaption(s.Project);
        if (app_.sap.gBapi) {
            const sapgui::Connection& c = app_.sap.gBapi->Connection();
            Label3.SetCaption(c.System + QLatin1Char(' ') + c.client);
        }
        const auto captions = [&](bool pt) {
            const auto text = [pt](const char* en, const char* ptText) { return QString::fromUtf8(pt ? ptText : en); };
            Frame1.SetCaption(text("Objects", "Objetos"));
            CheckNet.SetCaption(text("Network and Activity", "Rede e Atividade"));
            CheckRel.SetCaption(text("Relationship", "Relacionamento"));
            CheckRec.SetCaption(text("Resource", "Recurso"));
        };
        // Portuguese comes last and so wins when several language options are set. With none set,
        // the captions stay as they were.
        if (s.OptEN || s.OptCT)
            captions(false);
        if (s.OptPT)
            captions(true);
        CheckNet.SetToolTipText(QStringLiteral("Network - NetworkActivity - ActivityMilestone"));
        CheckRel.SetToolTipText(QStringLiteral("NetworkRelation"));
        CheckRec.SetToolTipText(QStringLiteral("NetworkActivityElement"));
        CheckUf.SetToolTipText(QStringLiteral("User Field Char20 1, Quan1, Date1,..."));
        CheckOf.SetToolTipText(QStringLiteral("Wbs Account Assignment Element, Profit Ctr,..."));
        // Ticking from code runs the click rules, so the coupling holds from the start.
        const std::pair<bool*, ui::CheckBox*> order[] = {
            {&s.ChNet, &CheckNet},   {&s.ChRel, &CheckRel},   {&s.ChRec, &CheckRec}, {&s.ChRec, &CheckNet},
            {&s.ChUf, &CheckUf},     {&s.ChOf, &CheckOf},     {&s.TNet, &CheckTNet}, {&s.TAct, &CheckTAct},
            {&s.TActE, &CheckTActE}, {&s.TActM, &CheckTActM}, {&s.TRel, &CheckTRel},
        };
        // Each flag is read through its pointer only when its turn comes, so a click run by an
        // earlier entry counts for the later ones. With ChRec on and ChNet off, the first entry
        // does nothing, then ticking CheckRec turns ChNet on and ticks CheckNet.
        for (const auto& [flag, box] : order)
            if (*flag)
                box->SetValue(ui::vbChecked);
    } catch (const rt::RuntimeError& e) {
        app_.ui.MsgBox(e.description(), ui::vbOKOnly);
    }
}

void fexportnet::Form_QueryUnload(int&, int unloadMode)
{
    // Only the close box is handled here. OK and Cancel set the answer themselves before they
    // unload, and it must not be overwritten. The cancel argument stays untouched, so the closing
    // goes on.
    if (unloadMode == ui::vbFormControlMenu)
        app_.transfer.gDialogCanceled = true;
}

void fexportnet::SetFlag(ui::CheckBox& box, bool& flag)
{
    // Any state other than vbChecked counts as off.
    flag = box.Value() == ui::vbChecked;
}

void fexportnet::CheckNet_Click()
{
    SetFlag(CheckNet, app_.settings.ChNet);
    // Resources cannot go without the network: unticking CheckNet takes CheckRec with it. The
    // click this sets off in CheckRec finds ChRec off and changes nothing back, so the two
    // handlers do not chase each other.
    if (!app_.settings.ChNet) {
        CheckRec.SetValue(ui::vbUnchecked);
        app_.settings.ChRec = false;
    }
}

void fexportnet::CheckRel_Click()
{
    SetFlag(CheckRel, app_.settings.ChRel);
}

void fexportnet::CheckRec_Click()
{
    SetFlag(CheckRec, app_.settings.ChRec);
    if (app_.settings.ChRec) {
        // The reverse of the rule in CheckNet_Click: ticking the resource brings the network
        // along. CheckNet's own click then finds its box ticked and leaves CheckRec alone.
        app_.settings.ChNet = true;
        CheckNet.SetValue(ui::vbChecked);
    }
}

void fexportnet::CheckUf_Click()
{
    SetFlag(CheckUf, app_.settings.ChUf);
}

void fexportnet::CheckOf_Click()
{
    SetFlag(CheckOf, app_.settings.ChOf);
}

void fexportnet::CheckTNet_Click()
{
    // Stored first, so that box and setting agree when the other table boxes are made to follow.
    SetFlag(CheckTNet, app_.settings.TNet);
    CheckNetwork();
}

void fexportnet::NetworkTableClick(ui::CheckBox& box, bool& flag)
{
    // The common path of the four boxes below CheckTNet: the setting is stored, then the coupling
    // gets the clicked box together with its new state.
    SetFlag(box, flag);
    CoupleNetworkTables(app_, NetworkTables(), box, flag);
}

void fexportnet::CheckTAct_Click()
{
    NetworkTableClick(CheckTAct, app_.settings.TAct);
}

void fexportnet::CheckTActE_Click()
{
    NetworkTableClick(CheckTActE, app_.settings.TActE);
}

void fexportnet::CheckTActM_Click()
{
    NetworkTableClick(CheckTActM, app_.settings.TActM);
}

void fexportnet::CheckTRel_Click()
{
    NetworkTableClick(CheckTRel, app_.settings.TRel);
}

void fexportnet::CheckNetwork()
{
    FollowNetworkTable(app_, NetworkTables());
}

NetworkTableBoxes fexportnet::NetworkTables()
{
    // The boxes go by position and are all of one type, so a swapped pair would still compile.
    return {CheckTNet, CheckTAct, CheckTActE, CheckTActM, CheckTRel};
}

void fexportnet::cok_MouseMove()
{
    // Runs again with every move over the button, so the rule must bear repeating.
    CheckNetwork();
}

void fexportnet::cok_Click()
{
    // Clears a cancel left from an earlier showing. The settings need no gathering here, as the
    // clicks have already written them.
    app_.transfer.gDialogCanceled = false;
    ui::Unload(*this);
}

void fexportnet::ccancelar_Click()
{
    app_.transfer.gDialogCanceled = true;
    ui::Unload(*this);
}

void fexportnet::copcoes_Click()
{
    app_.fopcoes().Show(ui::vbModal);
}
