// SPDX-License-Identifier: MIT
// The options dialog's declaration: layout in twips, design texts and the wiring of its handlers.

#include "options/fopcoes.h"

#include "core/app.h"
#include "options/field_mappings.h"
#include "options/value_lists.h"

namespace
{

// Row geometry of the field-mapping tabs (twips, inside each frame).
constexpr int kRowTop = 300;
// With boxes 315 high this leaves 105 twips between two rows.
constexpr int kRowStep = 420;
constexpr int kBoxHeight = 315;
// The three frames and the gaps around them take 4260 + 2520 + 2040 + 4 * 120 = 9300 twips, which
// has to fit into the 9780 of the inner tab strips.
constexpr int kExportWidth = 4260;
constexpr int kConstantWidth = 2520;
constexpr int kImportWidth = 2040;
constexpr int kLabelWidth = 2100;
// Labels start at 120 and are 2100 wide, so the combo box begins 60 twips after them. It ends at
// 4140, 120 short of the export frame's edge; a change to one of these widths has to keep that
// sum.
constexpr int kMapLeft = 2280;
constexpr int kMapWidth = 1860;
constexpr int kGap = 120;
// Controls on a tab page are placed from the tab strip's corner: below the row of tabs.
constexpr int kTabTop = 480;

// Room for the caption, the rows and a margin of 60 below: 4 rows give 300 + 1680 + 60 = 2040.
int FrameHeight(int rows)
{
    return kRowTop + rows * kRowStep + 60;
}

// The three frames of a mapping tab, side by side.
void PlaceFrames(ui::Frame& exp, ui::Frame& constant, ui::Frame& import, int rows, int top = kTabTop)
{
    // All three get the same height, and each starts one gap after the end of the one before: the
    // constants at 4500, the import at 7140.
    exp.Move(kGap, top, kExportWidth, FrameHeight(rows));
    constant.Move(2 * kGap + kExportWidth, top, kConstantWidth, FrameHeight(rows));
    import.Move(3 * kGap + kExportWidth + kConstantWidth, top, kImportWidth, FrameHeight(rows));
}

// The row counts from 0 within its own tab and is not the row of the mapping table. The constant
// is passed as a plain control because it is a text box on some tabs and a combo box on others.
void PlaceRow(int row, ui::Frame& exp, ui::Label& label, ui::ComboBox& map, ui::Frame& constantFrame,
              ui::Control& constant, ui::Frame& importFrame, ui::TextBox& import)
{
    // The three parts of a row share this height, which keeps them level across the frames: row 2
    // lies at 300 + 840 = 1140.
    const int y = kRowTop + row * kRowStep;
    // Each control is put into its frame before it is moved, as the positions are meant from the
    // frame's corner.
    label.SetContainer(exp);
    // Being 60 lower and 255 high, the label ends level with the bottom of its box.
    label.Move(120, y + 60, kLabelWidth, 255);
    label.SetBackStyle(0);
    map.SetContainer(exp);
    map.Move(kMapLeft, y, kMapWidth, kBoxHeight);
    constant.SetContainer(constantFrame);
    constant.Move(120, y, kConstantWidth - 240, kBoxHeight);
    import.SetContainer(importFrame);
    import.Move(120, y, kImportWidth - 240, kBoxHeight);
    // Nothing reads the import boxes back: they only show the field the import writes.
    import.SetLocked(true);
    import.SetBackColor(ui::vbButtonFace);
}

} // namespace

// The controls are placed and captioned before the handlers are attached, so nothing done during
// the layout can set off an editing rule. The stored values are not read here; that is left to the
// Load handler wired in WireHandlers.
fopcoes::fopcoes(ui::FormInit init, App& app) : Form(init, QStringLiteral("fopcoes")), app_(app)
{
    SetCaption(QStringLiteral("Processing Options for MSProject"));
    SetDesignClientSize(10200, 6360);
    SSTab1.Move(120, 120, 9960, 5640);
    SSTab1.SetTabs(4);
    const char* tabs[] = {"Project", "User Field", "Joint Venture", "Other Field"};
    for (int t = 0; t < 4; ++t)
        SSTab1.SetTabCaption(t, QString::fromLatin1(tabs[t]));
    DeclareProjectTab();
    DeclareMappingTabs();
    DeclareButtons();
    WireHandlers();
    WireValueLists(app, *this);
}

void fopcoes::DeclareProjectTab()
{
    // The boxes, label numbers and captions are matched by position, so a change in the order of
    // ProjectBoxes has to be made in both arrays below too.
    const QList<ui::ComboBox*> boxes = ProjectBoxes();
    const int labels[] = {0, 1, 2, 7, 8, 3, 4, 5, 6, 9};
    const char* captions[] = {"Profile:", "Calendar:", "Controlling Area:", "Company:", "Bussiness Area:",
                              "Profile:", "Type:", "Plant:", "MRP:", "Sched:"};
    Frame1.SetContainer(SSTab1, 0);
    Frame1.Move(120, kTabTop, 4740, 2520);
    Frame1.SetCaption(QStringLiteral("      Project"));
    Frame2.SetContainer(SSTab1, 0);
    Frame2.Move(4980, kTabTop, 4740, 3060);
    Frame2.SetCaption(QStringLiteral("      Network"));
    // The first five entries fill the project frame and the other five the network frame, each
    // starting again at the top. Entry 7, for example, is cbplantnet with LabelProj(5) and
    // "Plant:", in the third row of Frame2 at 330 + 2 * 420 = 1170.
    for (int k = 0; k < 10; ++k) {
        ui::Frame& frame = k < 5 ? Frame1 : Frame2;
        const int y = 330 + (k % 5) * 420;
        ui::Label& label = LabelProj(labels[k]);
        label.SetContainer(frame);
        label.Move(180, y + 60, 1860, 255);
        label.SetBackStyle(0);
        label.SetCaption(QString::fromUtf8(captions[k]));
        boxes[k]->SetContainer(frame);
        boxes[k]->Move(2100, y, 2460, kBoxHeight);
    }
    crelationps.SetContainer(Frame2);
    // The fifth network row ends at 2325, so this control goes below it; that is why Frame2 is
    // taller than Frame1.
    crelationps.Move(2100, 2520, 2460, 375);
    crelationps.SetCaption(QStringLiteral("RelationType"));

    Frame3.SetContainer(SSTab1, 0);
    // Frame1 ends at kTabTop + 2520, which leaves the usual 120 twips between the two.
    Frame3.Move(120, kTabTop + 2640, 4740, 1500);
    Frame3.SetCaption(QStringLiteral("      Project "));
    ui::OptionButton* options[] = {&Option6, &Option7, &Option8};
    const char* languages[] = {"English", "Português", "Custom"};
    for (int i = 0; i < 3; ++i) {
        options[i]->SetContainer(Frame3);
        options[i]->Move(240, 360 + i * 330, 1800, 285);
        // Read as UTF-8 because of the accented letter in "Português"; as Latin-1 it would turn
        // into two wrong characters.
        options[i]->SetCaption(QString::fromUtf8(languages[i]));
    }
    Command0.SetContainer(Frame3);
    // Level with the third option, "Custom".
    Command0.Move(2100, 1005, 480, 315);
    Command0.SetCaption(QStringLiteral("..."));

    // The small pictures in front of the frame captions that begin with blanks.
    struct Place {
        ui::Frame* frame;
        const char* letter;
        ui::OleColor colour;
        // A second picture in the same frame starts at 300, clear of the first, which covers 75 to
        // 255. Frames with two pictures have more blanks in front of their caption.
        int left;
    };
    // The position in this list is the element of ImageFrame. Several of these frames get their
    // own place only in DeclareMappingTabs; the pictures go along because the frame is their
    // container.
    const Place places[] = {
        {&Frame1, "P", ui::RGB(0, 84, 166), 75},  {&Frame2, "N", ui::RGB(16, 124, 16), 75},
        {&Frame3, "M", ui::RGB(0, 120, 215), 75}, {&Frame9, "W", ui::RGB(200, 80, 0), 75},
        {&Frame12, "W", ui::RGB(200, 80, 0), 75}, {&Frame4, "W", ui::RGB(200, 80, 0), 75},
        {&Frame15, "A", ui::RGB(120, 60, 160), 75}, {&Frame6(0), "W", ui::RGB(200, 80, 0), 75},
        {&Frame6(0), "A", ui::RGB(120, 60, 160), 300}, {&Frame6(1), "W", ui::RGB(200, 80, 0), 75},
        {&Frame6(1), "A", ui::RGB(120, 60, 160), 300}, {&Frame6(2), "W", ui::RGB(200, 80, 0), 75},
        {&Frame6(2), "A", ui::RGB(120, 60, 160), 300},
    };
    // The upper limit has to follow the number of places above, 13 at present.
    for (int i = 0; i <= 12; ++i) {
        ImageFrame(i).SetContainer(*places[i].frame);
        ImageFrame(i).Move(places[i].left, 0, 180, 180);
        ImageFrame(i).SetStretch(true);
        ImageFrame(i).SetPicture(ui::MakePicture(QString::fromLatin1(places[i].letter), places[i].colour, 14));
    }
}

// The tables of fieldmap decide which controls share a row and on which tab the row stands, so the
// layout follows them. Each group counts its rows per tab first, because the frames need their
// height before the rows are placed.
void fopcoes::DeclareMappingTabs()
{
    using namespace fieldmap;
    // User fields: SSTab2 on tab 1, one tab per group of rows.
    SSTab2.SetContainer(SSTab1, 1);
    SSTab2.Move(60, kTabTop, 9780, 5040);
    SSTab2.SetTabs(3);
    const char* userTabs[] = {"General Fields", "Numeric Fields", "Dates / Flags"};
    for (int t = 0; t < 3; ++t) {
        SSTab2.SetTabCaption(t, QString::fromLatin1(userTabs[t]));
        for (ui::Frame* frame : {&Frame6(t), &Frame7(t), &Frame8(t)})
            frame->SetContainer(SSTab2, t);
        Frame6(t).SetCaption(QStringLiteral("               Export"));
        Frame7(t).SetCaption(QStringLiteral("For blank value use"));
        Frame8(t).SetCaption(QStringLiteral("Import"));
    }
    // The counts come to 5, 6 and 4, so the frames of the three tabs differ in height: 2460, 2880
    // and 2040 twips.
    int rowsOnTab[3] = {0, 0, 0};
    for (const UserFieldRow& r : UserFieldRows())
        ++rowsOnTab[r.tab];
    for (int t = 0; t < 3; ++t)
        PlaceFrames(Frame6(t), Frame7(t), Frame8(t), rowsOnTab[t]);
    // The next free row of each tab. USER_FIELD_QUAN1 is row 5 of the table but the first one on
    // tab 1, so it is placed at row 0 there.
    int row[3] = {0, 0, 0};
    for (int i = 0; i < 15; ++i) {
        const UserFieldRow& r = UserFieldRows()[i];
        LabelUserF1(r.label).SetCaption(QString::fromLatin1(r.caption));
        // The constant and the import box of a row are 15 elements apart in TextUf, the same
        // distance LoadUserFields uses to fill them.
        PlaceRow(row[r.tab]++, Frame6(r.tab), LabelUserF1(r.label), Combo1(i), Frame7(r.tab), TextUf(i),
                 Frame8(r.tab), TextUf(15 + i));
    }

    // Joint venture: the frames straight on tab 2.
    for (ui::Frame* frame : {&Frame9, &Frame10, &Frame11})
        frame->SetContainer(SSTab1, 2);
    PlaceFrames(Frame9, Frame10, Frame11, 4);
    Frame9.SetCaption(QStringLiteral("      Export"));
    Frame10.SetCaption(QStringLiteral("For blank value use"));
    Frame11.SetCaption(QStringLiteral("Import"));
    const QList<ui::ComboBox*> jv = {&cbjva, &cbjvrecovery, &cbjvequity, &cbjvobjtype};
    // The captions are given here and not taken from the rows, two of which hold an empty one.
    const char* jvCaptions[] = {"Joint Venture:", "Recovery Ind:", "Equity Type:", "JV Object Type:"};
    for (int i = 0; i < 4; ++i) {
        const JointVentureRow& r = JointVentureRows()[i];
        LabelUserF1(r.label).SetCaption(QString::fromLatin1(jvCaptions[i]));
        PlaceRow(i, Frame9, LabelUserF1(r.label), Combo2(i), Frame10, *jv[i], Frame11, TextJv(4 + i));
    }

    // Other fields: SSTab3 on tab 3.
    SSTab3.SetContainer(SSTab1, 3);
    SSTab3.Move(60, kTabTop, 9780, 5040);
    SSTab3.SetTabs(3);
    const char* otherTabs[] = {"Wbs Element", "Wbs Flags", "Activity"};
    // One line per tab, in the order export, constant, import. The frame numbers do not follow the
    // tabs, so this table is what connects them.
    ui::Frame* frames[3][3] = {{&Frame12, &Frame13, &Frame14}, {&Frame4, &Frame5, &Frame18}, {&Frame15, &Frame16, &Frame17}};
    const char* exportCaptions[] = {"      Export", "      Export", "       Export"};
    // The counts come to 7, 3 and 7.
    int otherRows[3] = {0, 0, 0};
    for (const OtherFieldRow& r : OtherFieldRows())
        ++otherRows[r.tab];
    for (int t = 0; t < 3; ++t) {
        SSTab3.SetTabCaption(t, QString::fromLatin1(otherTabs[t]));
        for (ui::Frame* frame : frames[t])
            frame->SetContainer(SSTab3, t);
        PlaceFrames(*frames[t][0], *frames[t][1], *frames[t][2], otherRows[t]);
        frames[t][0]->SetCaption(QString::fromLatin1(exportCaptions[t]));
        frames[t][1]->SetCaption(QStringLiteral("For blank value use"));
        frames[t][2]->SetCaption(QStringLiteral("Import"));
    }
    // In the order of OtherFieldRows, whose rows carry no caption; a new row there needs its
    // caption at the same position here.
    const char* otherCaptions[] = {"WbsAAElement:", "WbsPlanElem:", "WbsBillElem:", "Profit Center:",
                                   "Respsbl Cost Ctr:", "Request Cost Ctr:", "Project Type:", "Responsible No:",
                                   "Applicant No:", "Invest Profile:", "Control Key:", "Cost Element:",
                                   "Distributing Key:", "Currency:", "Purchase Org:", "Purchase Group:",
                                   "Material Group:"};
    const QList<ui::ComboBox*> constants = OtherFieldBoxes();
    int otherRow[3] = {0, 0, 0};
    for (int i = 0; i < 17; ++i) {
        const OtherFieldRow& r = OtherFieldRows()[i];
        LabelUserF1(r.label).SetCaption(QString::fromLatin1(otherCaptions[i]));
        // The flag rows have a text box and the others a value list, so both are brought to their
        // common base, as the two sides of the choice need one type.
        ui::Control& constant = i < 3 ? static_cast<ui::Control&>(TextOf(i)) : *constants[i - 3];
        // The flags are rows 0 to 2 of the table but stand on tab 1, so the counter of the row's
        // own tab gives the position and not i.
        PlaceRow(otherRow[r.tab]++, *frames[r.tab][0], LabelUserF1(r.label), Combo3(i), *frames[r.tab][1], constant,
                 *frames[r.tab][2], TextOf(r.importBox));
    }

    // Elements without a row.
    for (int i : {32, 35, 36})
        LabelUserF1(i).SetVisible(false);
    // TextOf has its constants in 0 to 2 and its import boxes in 5, 6 and 12 to 26; the numbers
    // here are the ones left between.
    for (int i : {3, 4, 7, 8, 9, 10, 11})
        TextOf(i).SetVisible(false);
}

void fopcoes::DeclareButtons()
{
    // The buttons are 1335 twips apart, their width plus 120, and the last one ends at 10080, in
    // line with the right edge of the tab strip. Their top is 120 below the end of the strip.
    caplicar.Move(6195, 5880, 1215, 375);
    caplicar.SetCaption(QStringLiteral("Apply"));
    ccancelar.Move(7530, 5880, 1215, 375);
    ccancelar.SetCaption(QStringLiteral("Cancel"));
    cok.Move(8865, 5880, 1215, 375);
    cok.SetCaption(QStringLiteral("OK"));
}

void fopcoes::WireHandlers()
{
    // The handlers keep a pointer to the dialog, so they must not be called after it is gone.
    Load = [this] { Form_Load(); };
    Option6.Click = [this] { Option6_Click(); };
    Option7.Click = [this] { Option7_Click(); };
    Option8.Click = [this] { Option8_Click(); };
    Command0.Click = [this] { Command0_Click(); };
    crelationps.Click = [this] { crelationps_Click(); };
    caplicar.Click = [this] { caplicar_Click(); };
    cok.Click = [this] { cok_Click(); };
    ccancelar.Click = [this] { ccancelar_Click(); };
    // The index is captured by value because the parameter ends with the call. The import boxes
    // are elements of the same array and get the same handlers, which is why the handlers
    // themselves limit the elements they change.
    TextUf.Wire([this](ui::TextBox& box, int index) {
        box.Change = [this, index] { TextUf_Change(index); };
        box.GotFocus = [this, index] { TextUf_GotFocus(index); };
    });
    Combo1.Wire([this](ui::ComboBox& box, int index) { box.DropDown = [this, index] { Combo1_DropDown(index); }; });
    TextOf.Wire([this](ui::TextBox& box, int index) {
        box.Change = [this, index] { TextOf_Change(index); };
        box.GotFocus = [this, index] { TextOf_GotFocus(index); };
    });
    Combo3.Wire([this](ui::ComboBox& box, int index) { box.DropDown = [this, index] { Combo3_DropDown(index); }; });
}

// The order is shared with ProjectTips and with the labels and captions in DeclareProjectTab; the
// first five are the project's and the rest the network's.
QList<ui::ComboBox*> fopcoes::ProjectBoxes()
{
    return {&cbperfilproj, &cbprojcal, &cbcoarea, &cbcompcode, &cbbusarea,
            &cbperfilnet,  &cbtiponet, &cbplantnet, &cbmrpnet, &cbschednet};
}

// In the order of rows 3 to 16 of OtherFieldRows, so the box of row i is entry i - 3. A different
// order would show and lay out constants under the wrong SAP field.
QList<ui::ComboBox*> fopcoes::OtherFieldBoxes()
{
    return {&cbprofitctr, &cbrespsblcctr, &cbrequestcctr, &cbprojtype, &cbrespsblno, &cbapplicantno, &cbinvestprof,
            &cbcontrolkey, &cbcostelem,   &cbdistribkey,  &cbscurrency, &cbpurchorg, &cbpurgroup,    &cbmatlgroup};
}

// 28 boxes in three blocks: the project and network boxes at 0 to 9, the joint venture ones at 10
// to 13 and the other fields from 14 on. A box added to an earlier block shifts the positions of
// all later ones.
QList<ui::ComboBox*> fopcoes::ValueListBoxes()
{
    return ProjectBoxes() + QList<ui::ComboBox*>{&cbjva, &cbjvrecovery, &cbjvequity, &cbjvobjtype} + OtherFieldBoxes();
}

// One tip for each entry of ProjectBoxes, in the same order.
QStringList fopcoes::ProjectTips()
{
    return {QStringLiteral("PROJECT_PROFILE - Transaction OPSA"), QStringLiteral("CALENDAR - Optional"),
            QStringLiteral("CONTROLLING_AREA"), QStringLiteral("COMP_CODE - Optional"),
            QStringLiteral("BUS_AREA - Optional"), QStringLiteral("PROFILE - Transaction OPUU"),
            QStringLiteral("NETWORK_TYPE - Transaction OPSC"), QStringLiteral("PLANT"),
            QStringLiteral("MRP_CONTROLLER"), QStringLiteral("SCHED_TYPE - Optional")};
}

// LoadOtherFields reads exactly 14 of these by index, so there has to be one for each entry of
// OtherFieldBoxes, in the same order.
QStringList fopcoes::OtherFieldTips()
{
    return {QStringLiteral("PROFIT_CTR"), QStringLiteral("RESPSBL_CCTR"), QStringLiteral("REQUEST_CCTR"),
            QStringLiteral("PROJ_TYPE 01 02... "), QStringLiteral("RESPONSIBLE_NO"), QStringLiteral("APPLICANT_NO"),
            QStringLiteral("INVEST_PROFILE"), QStringLiteral("CONTROL_KEY Int=ZM01 Ext=ZM03 Cost=ZM06 ..."),
            QStringLiteral("COST_ELEM"), QStringLiteral("DISTRIBUTING_KEY (Costs)"),
            QStringLiteral("CURRENCY USD BRL ..."), QStringLiteral("PURCH_ORG (External Activity)"),
            QStringLiteral("PUR_GROUP (External Activity)"), QStringLiteral("MATL_GROUP (External Activity)")};
}

::fopcoes& App::fopcoes()
{
    // The dialog is created at the first request and its address kept; while that is set, later
    // calls return the same dialog with the state of its controls. The leading colons are needed
    // because inside App the plain name means this method and not the class.
    if (!fopcoes_)
        fopcoes_ = &ui.Add<::fopcoes>(*this);
    return *fopcoes_;
}
