// SPDX-License-Identifier: MIT
#include "options/fresources.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/menu_states.h"
#include "core/plan_files.h"
#include "core/planning_language.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/table_query.h"
#include "core/task_fields.h"
#include "options/value_lists.h"
#include "platform/runtime/text.h"

#include <cmath>

namespace
{

// Positions (from 1) of the CRHD fields the window keeps: work center, plant, category, then the ones shown.
constexpr int kKeptFields[] = {14, 15, 16, 36, 37, 38, 39, 62, 86, 87, 95, 108, 109, 118};
// Must equal the number of entries in kKeptFields: GetFieldsNT uses it as the bound when it
// indexes that table, and the query arrays, the list columns and the field range given to GetData
// are all sized by it. Adding a field means changing both.
constexpr int kKept = 14;

} // namespace

// Lays out the controls with English captions, which Form_Load and cupdate_Click later replace,
// then ties the events to the member functions. The lambdas capture this, so the form must stay at
// its address for as long as its events can fire.
fresources::fresources(ui::FormInit init, App& app) : Form(init, QStringLiteral("fresources")), app_(app)
{
    SetCaption(QStringLiteral("Resources"));
    SetDesignClientSize(9000, 5400);
    LabelProj(0).SetCaption(QStringLiteral("Plant"));
    LabelProj(1).SetCaption(QStringLiteral("Category"));
    // SAP's field texts replace the captions; a long one wraps inside the label's two lines.
    for (int i = 0; i < 2; ++i) {
        LabelProj(i).Move(240, 120 + 360 * i, 1215, 360);
        LabelProj(i).SetWordWrap(true);
    }
    cbplantnet.Move(1500, 120, 4900, 315);
    cbwccategory.Move(1500, 480, 4900, 315);
    cupdate.Move(6560, 120, 1215, 330);
    cupdate.SetCaption(QStringLiteral("Update"));
    cadd.Move(6560, 480, 1215, 330);
    cadd.SetCaption(QStringLiteral("Add"));
    // 840 is the height kept for the two input rows; Form_Resize uses the same figure. The list
    // fills the rest of the design height: 840 + 4560 = 5400.
    ListView1.Move(0, 840, 9000, 4560);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    cbplantnet.DropDown = [this] { cbplantnet_DropDown(); };
    cbwccategory.DropDown = [this] { cbwccategory_DropDown(); };
    cupdate.Click = [this] { cupdate_Click(); };
    cadd.Click = [this] { cadd_Click(); };
}

::fresources& App::fresources()
{
    // Built on the first call only; later calls hand back the same window through the stored
    // pointer.
    if (!fresources_)
        fresources_ = &ui.Add<::fresources>(*this);
    return *fresources_;
}

// Runs step and turns an rt::RuntimeError into a message box. AddDataListView and CreateResources
// set the hourglass and restore it only at their normal end, so the cursor has to be restored here
// when an error leaves them halfway. Other exception types pass through.
template <typename F> void fresources::Reported(F&& step)
{
    try {
        step();
    } catch (const rt::RuntimeError& e) {
        app_.ui.cursor().Restore();
        app_.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
}

// Puts the stored plant and category into the boxes without reading from SAP. Only Portuguese has
// texts of its own; with OptPT off the English ones are used, whichever other language flag is
// set.
void fresources::Form_Load()
{
    const Settings& s = app_.settings;
    cbplantnet.SetText(s.WCPlant);
    cbwccategory.SetText(s.WCCategory);
    const bool pt = s.OptPT;
    cadd.SetCaption(pt ? QStringLiteral("Adicionar") : QStringLiteral("Add"));
    cadd.SetToolTipText(pt ? QStringLiteral("Adicionar recursos selecionados ao projeto ativo")
                           : QStringLiteral("Add selected resources to active project"));
    cupdate.SetCaption(pt ? QStringLiteral("Atualizar") : QStringLiteral("Update"));
    cbplantnet.SetToolTipText(pt ? QStringLiteral("Centro") : QStringLiteral("Plant"));
    cbwccategory.SetToolTipText(pt ? QStringLiteral("Tipo de Centro de Trabalho")
                                   : QStringLiteral("Work Center Category"));
}

void fresources::Form_Activate()
{
    DisableCurveMenus(app_);
}

// Keeps the buttons right of the boxes as the width changes. The box width is the client width
// less 3000, held between 860 and 4900. A width of 9000 gives 4900 and puts the buttons at 6560,
// as in the constructor; 5000 gives 2000 and 3660; 3500 gives 860 and 2520. A runtime error ends
// the layout without a message.
void fresources::Form_Resize()
{
    try {
        const int width = ScaleWidth();
        ListView1.Move(ListView1.Left(), 840, width, ScaleHeight() - 840);
        LabelProj(0).Move(240, 120);
        LabelProj(1).Move(240, 480);
        int w = 860;
        if (width - 3000 > 860)
            w = int(std::lround(double(width - 3000)));
        if (w > 4900)
            w = 4900;
        cbplantnet.Move(1500, 120, w);
        cbwccategory.Move(1500, 480, w);
        cupdate.Move(w + 1660, 120);
        cadd.Move(w + 1660, 480);
    } catch (const rt::RuntimeError&) {
    }
}

// Clears the status text this window left behind. The cancel argument is not touched, so this
// handler does not hold up the unload.
void fresources::Form_Unload(int&)
{
    SetStatusMessage(app_, QString());
}

// A list that has entries is not read again while the window stays loaded.
void fresources::DropDownList(ui::ComboBox& box, void (fresources::*read)(), const QString& word)
{
    if (box.ListCount() != 0)
        return;
    // Zeroed first because ReadValueList stores a count only after a successful read; otherwise
    // the message below could show the count of an earlier query.
    app_.query.gTableRowCount = 0;
    Reported([&] { (this->*read)(); });
    SetStatusMessage(app_, QString::number(app_.query.gTableRowCount) + word);
}

void fresources::cbplantnet_DropDown()
{
    DropDownList(cbplantnet, &fresources::RFCPlantNet, QStringLiteral(" Plant"));
}

void fresources::cbwccategory_DropDown()
{
    DropDownList(cbwccategory, &fresources::RFCCategory, QStringLiteral(" Category"));
}

// Reads one of the two value lists (code and text fields, one optional selection line) into box.
void fresources::ReadValueList(ui::ComboBox& box, const QString& table, const char* codeField, const char* textField,
                               const QString& selection, int codeWidth, int textWidth)
{
    // Without a connection the box stays empty, so DropDownList will try the read again the next
    // time it opens.
    if (!EnsureConnected(app_))
        return;
    TableQuery& q = app_.query;
    Redim(q.gQueryFields, 2);
    q.gQueryFields[1] = QString::fromLatin1(codeField);
    q.gQueryFields[2] = QString::fromLatin1(textField);
    const int16_t lines = selection.isEmpty() ? 0 : 1;
    Redim(q.gQueryOptions, lines);
    q.gQueryOptions[lines] = selection;
    if (!GetData(app_, table, 0, QStringLiteral(" "), 1, 2, lines, lines))
        return;
    q.gTableRowCount = q.gData->RowCount();
    // Each row arrives as one string in WA, the code followed by the text, so the widths passed in
    // must fit the two fields in the order they were requested.
    for (int32_t row = 1; row <= q.gTableRowCount; ++row)
        box.AddItem(CodeTextItem(q.gData->Value(row, QStringLiteral("WA")).toString(), codeWidth, textWidth));
}

void fresources::RFCPlantNet()
{
    // The empty selection leaves the plant list unrestricted.
    ReadValueList(cbplantnet, QStringLiteral("MT001W"), "WERKS", "NAME1", QString(), 4, 40);
}

void fresources::RFCCategory()
{
    // The selection needs the logon language, which only the connection brings.
    if (!EnsureConnected(app_))
        return;
    // The selection argument is built before ReadValueList runs its own connection check, which is
    // why that check alone would come too late here. A logon language of E gives SPRAS EQ 'E'.
    ReadValueList(cbwccategory, QStringLiteral("TC30T"), "VERWE", "KTEXT",
                  QStringLiteral("SPRAS EQ '") + SelectionValue(app_.sap.gLogonLanguage) + QLatin1Char('\''), 4, 20);
}

// Stores the two choices, then rebuilds the list. GetFieldsNT has to come first: the captions, the
// column headers and the CRHD read all use the names, texts and lengths it leaves in app_.query.
void fresources::cupdate_Click()
{
    Settings& s = app_.settings;
    // Four is the code width with which both lists are read, so the descriptive text is dropped.
    // An empty box stores an empty setting, which RFCResources takes as no restriction.
    s.WCPlant = cbplantnet.Text().left(4);
    s.WCCategory = cbwccategory.Text().left(4);
    Reported([&] {
        if (!GetFieldsNT(QStringLiteral("CRHD")))
            return;
        const TableQuery& q = app_.query;
        // Slots 2 and 3 hold the second and third kept positions, plant and category.
        LabelProj(0).SetCaption(q.gQueryFieldTexts[2]);
        cbplantnet.SetToolTipText(q.gQueryFieldTexts[2]);
        LabelProj(1).SetCaption(q.gQueryFieldTexts[3]);
        cbwccategory.SetToolTipText(q.gQueryFieldTexts[3]);
        // Empties the list before the read, so if the read fails the window shows headers without
        // old rows.
        AddColumnHeaders();
        RFCResources();
    });
}

// Picks the kept fields out of the table's field list in a single pass, which works only while
// kKeptFields is in ascending order. Row 14 fills slot 1, row 15 slot 2, row 36 slot 4. True means
// that the field list was read, not that all the positions were found in it.
bool fresources::GetFieldsNT(const QString& table)
{
    if (!EnsureConnected(app_))
        return false;
    TableQuery& q = app_.query;
    Redim(q.gQueryFieldTexts, kKept);
    Redim(q.gQueryFields, kKept);
    // One element more than kKept because slot 0 is unused. Slots that are not filled keep length
    // 0 and take no characters when AddDataListView cuts the rows.
    q.gQueryFieldLengths = QList<int16_t>(kKept + 1, 0);
    if (!GetFields(app_, table.toUpper()))
        return false;
    int k = 0;
    const int rows = q.gFields->RowCount();
    for (int row = 1; row <= rows && k < kKept; ++row) {
        if (row != kKeptFields[k])
            continue;
        // Raised before storing, as the table counts from 0 and the query arrays from 1. After the
        // last match the loop condition stops the scan before kKeptFields is read past its end.
        ++k;
        q.gQueryFields[k] = q.gFields->Value(row, QStringLiteral("FIELDNAME")).toString();
        q.gQueryFieldTexts[k] = q.gFields->Value(row, QStringLiteral("FIELDTEXT")).toString();
        q.gQueryFieldLengths[k] = int16_t(rt::Val(q.gFields->Value(row, QStringLiteral("LENGTH")).toString()));
    }
    return true;
}

void fresources::AddColumnHeaders()
{
    ListView1.Clear();
    ListView1.ClearColumns();
    ListView1.SetView(ui::lvwReport);
    ListView1.SetGridLines(true);
    ListView1.SetFullRowSelect(true);
    // cadd_Click works on all selected rows, so more than one may be marked.
    ListView1.SetMultiSelect(true);
    ListView1.SetLabelEdit(ui::lvwManual);
    ListView1.SetAllowColumnReorder(false);
    ListView1.AddColumn(QStringLiteral("C0"), QStringLiteral("Row"), 580);
    const TableQuery& q = app_.query;
    // Column k shows query field k, the numbering SetSubItems relies on; column 0 is the row
    // number. A text of 12 characters gets a width of 1200, one of 5 gets the minimum of 700.
    for (int k = 1; k <= kKept; ++k)
        ListView1.AddColumn(QStringLiteral("C%1").arg(k), q.gQueryFieldTexts[k],
                            std::max(100 * int(q.gQueryFieldTexts[k].size()), 700));
}

void fresources::RFCResources()
{
    const Settings& s = app_.settings;
    TableQuery& q = app_.query;
    Redim(q.gQueryOptions, 2);
    int n = 0;
    if (!s.WCPlant.isEmpty())
        q.gQueryOptions[++n] = QStringLiteral("WERKS EQ '") + SelectionValue(s.WCPlant) + QLatin1Char('\'');
    if (!s.WCCategory.isEmpty())
        q.gQueryOptions[++n] = QStringLiteral("VERWE EQ '") + SelectionValue(s.WCCategory) + QLatin1Char('\'');
    // The category was written above as if it stood alone; as a second line it needs the AND.
    if (n == 2)
        q.gQueryOptions[2] = QStringLiteral("AND VERWE EQ '") + SelectionValue(s.WCCategory) + QLatin1Char('\'');
    if (!GetData(app_, QStringLiteral("CRHD"), 0, QStringLiteral(" "), 1, kKept, int16_t(n >= 1 ? 1 : 0), int16_t(n)))
        return;
    int16_t first = 1;
    int16_t last = kKept;
    AddDataListView(first, last);
}

// Cuts each WA string into columns by running position. With lengths 8 and 4, field 1 is
// characters 1 to 8 and field 2 is 9 to 12, so firstField must be the field with which the row
// begins. Subitems 1 and 2, work center and plant, are what cadd_Click reads back.
void fresources::AddDataListView(int16_t& firstField, int16_t& lastField)
{
    app_.ui.cursor().Hourglass();
    const TableQuery& q = app_.query;
    const int32_t rows = q.gData->RowCount();
    for (int32_t n = 1; n <= rows; ++n) {
        const QString wa = q.gData->Value(n, QStringLiteral("WA")).toString();
        ui::ListItem item = ListView1.Add(0, QStringLiteral("R%1").arg(n), QString::number(n));
        int pos = 1;
        for (int k = firstField; k <= lastField; ++k) {
            item.SetSubItems(k, rt::Mid(wa, pos, q.gQueryFieldLengths[k]));
            pos += q.gQueryFieldLengths[k];
        }
    }
    SetStatusMessage(app_, QString::number(rows) + QLatin1Char(' ') + q.gQueryFieldTexts[1]);
    app_.ui.cursor().Restore();
}

// Collects the selected rows, asks for confirmation and passes them to CreateResources through the
// query arrays. An error inside the nested cupdate_Click is reported there, and this handler then
// carries on.
void fresources::cadd_Click()
{
    Reported([&] {
        if (ListView1.Count() == 0)
            cupdate_Click();
        // The question and CreateResources both use the active project, so one must be open by
        // then; a zero from OpenProject ends the handler quietly.
        if (ReachPlanningApplication(app_).ProjectsCount() == 0) {
            if (::OpenProject(app_) == 0)
                return;
            ::ShowMSProject(app_);
        }
        QList<ui::ListItem> selected;
        for (const ui::ListItem& item : ListView1.AllItems())
            if (item.Selected())
                selected.append(item);
        int32_t k = int32_t(selected.size());
        TableQuery& q = app_.query;
        // From here gQueryFields holds resource names and gQueryFieldAux their plants, no longer
        // SAP field names. The next update refills the names through GetFieldsNT.
        Redim(q.gQueryFields, k);
        Redim(q.gQueryFieldAux, k);
        QString question = app_.settings.OptPT ? QStringLiteral("Deseja adicionar os recursos selecionados")
                                               : QStringLiteral("Would you like to add the selected resources");
        for (int32_t j = 1; j <= k; ++j) {
            // The cut fields keep SAP's trailing blanks; a resource name must not, or it never matches the
            // work center again.
            q.gQueryFields[j] = rt::RTrim(selected[j - 1].SubItems(1));
            q.gQueryFieldAux[j] = rt::RTrim(selected[j - 1].SubItems(2));
            if (j <= 3)
                question += QLatin1Char(' ') + q.gQueryFields[j];
        }
        // Only three names are spelled out; five selected rows show three names and the dots.
        if (k > 3)
            question += QStringLiteral("...");
        question += QStringLiteral("\r\n");
        const QString name = app_.startup.gMSProject->ActiveProject().Name();
        const Settings& s = app_.settings;
        if (s.OptEN || s.OptCT)
            question += QStringLiteral(" to ") + name + QLatin1Char('?');
        if (s.OptPT)
            question += QStringLiteral(" ao projeto ") + name + QLatin1Char('?');
        // The count is tested first, so no question appears when nothing is selected.
        if (k > 0 && app_.ui.MsgBox(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
            CreateResources(k);
    });
}

// Adds the names in gQueryFields 1 to count that the project does not have yet. The resources are
// searched afresh for each name, so a name that occurs twice in the selection is found the second
// time and skipped. The comparison is exact, including case.
void fresources::CreateResources(int32_t& count)
{
    app_.ui.cursor().Hourglass();
    msp::Application& application = *app_.startup.gMSProject;
    msp::Project& project = application.ActiveProject();
    msp::Resources& resources = project.Resources();
    const TableQuery& q = app_.query;
    int32_t created = 0;
    for (int32_t j = 1; j <= count; ++j) {
        bool exists = false;
        // Entries of the collection can be null, hence the test before Name.
        for (const auto& resource : resources)
            if (resource && resource->Name() == q.gQueryFields[j]) {
                exists = true;
                break;
            }
        // Taken before the Add, so the new resource is item c + 1: with 7 present it is item 8.
        const int c = resources.Count();
        if (exists)
            continue;
        ++created;
        SetStatusMessage(app_, QStringLiteral("Creating Resource %1 > %2").arg(j).arg(q.gQueryFields[j]));
        resources.Add(q.gQueryFields[j]);
        msp::Resource* added = resources.Item(c + 1);
        added->SetGroup(q.gQueryFieldAux[j]);
        application.ResourceCalendarReset(project.Name(), added->Name(), project.Calendar().Name());
    }
    app_.ui.cursor().Restore();
    // Removes the progress text, which would otherwise remain when the last selected names already
    // existed and nothing was created.
    SetStatusMessage(app_, QString());
    if (created > 0)
        SetStatusMessage(app_,
                         app_.settings.OptPT
                             ? QStringLiteral("%1 recursos adicionados ao projeto %2").arg(created).arg(project.Name())
                             : QStringLiteral("%1 resources added to %2").arg(created).arg(project.Name()));
}
