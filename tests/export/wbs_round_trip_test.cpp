// SPDX-License-Identifier: MIT
// The project definition and the WBS on the round trip, through the menu: VK-1000 imported from the demo
// client and exported into an empty client, whose Getinfo then equals the demo client's field by field
// but for the fields listed with their reasons; the unchanged plan sent again as updates only; then a WBS
// name, a date and a user field changed in the plan, and SAP changed in those alone.

#include "core/log_state.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

namespace exporttest
{
namespace
{

// What WorkBreakdownStruct.Getinfo returns of a project.
struct WbsTables {
    sapgui::StructurePtr definition;
    sapgui::TablePtr elements, hierarchy, milestones;
};

WbsTables ProjectWbs(RoundTrip& r, const QString& client)
{
    using sapgui::Arg;
    WbsTables w;
    auto bapi = LogonTo(*r.t.sap, client);
    bapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"))
        ->Call(QStringLiteral("Getinfo"),
               {Arg(QStringLiteral("ProjectDefinition"), QStringLiteral("VK-1000")),
                Arg(QStringLiteral("EProjectDefinition"), w.definition),
                Arg(QStringLiteral("EWbsElementTable"), w.elements),
                Arg(QStringLiteral("EWbsHierarchieTable"), w.hierarchy),
                Arg(QStringLiteral("EWbsMilestoneTable"), w.milestones), Arg(QStringLiteral("WithMilestones"), "x")});
    return w;
}

// Field by field as the network tables are compared: the definition as "DEFINITION.FIELD", elements and
// hierarchy rows by their element, milestones by element and description.
QMap<QString, QString> WbsDifferences(const WbsTables& a, const WbsTables& b)
{
    QMap<QString, QString> out;
    const sapgui::Layout& layout = a.definition->layout();
    for (int f = 0; f < layout.size(); ++f) {
        const QString field = layout.field(f).name;
        const QString va = a.definition->Value(field).toString(), vb = b.definition->Value(field).toString();
        if (va != vb)
            out.insert(QStringLiteral("DEFINITION.") + field, va + QStringLiteral(" -> ") + vb);
    }
    const auto of = [](const char* field) {
        return [f = QString::fromLatin1(field)](const sapgui::TablePtr& t, int r) { return t->Value(r, f).toString(); };
    };
    const auto milestone = [](const sapgui::TablePtr& t, int r) {
        return t->Value(r, QStringLiteral("WBS_ELEMENT")).toString() + QLatin1Char('/') +
               t->Value(r, QStringLiteral("DESCRIPTION")).toString();
    };
    Compare("WBS", a.elements, b.elements, of("WBS_ELEMENT"), of("WBS_ELEMENT"), out);
    Compare("HIERARCHY", a.hierarchy, b.hierarchy, of("WBS_ELEMENT"), of("WBS_ELEMENT"), out);
    Compare("MILESTONE", a.milestones, b.milestones, milestone, milestone, out);
    return out;
}

// The options that carry every WBS field the export sends through the plan fields the import fills, and
// the import that takes the project's profiles, calendar and areas as the options of the export.
void CarryWbsFields(Settings& s)
{
    s.ChOpt = s.ChUf = s.ChJv = s.ChOf = true;
    s.UserField = {"Text22", "Text1", "Text2",  "Text3", "Text4", "Number1", "Number2", "Cost3",
                   "Text13", "Cost4", "Text14", "Date1", "Date2", "Flag1",   "Flag2"};
    s.JoVenture = {"Text5", "Text6", "Text7", "Text8"};
    const QStringList other = {"Flag3",  "Flag4",  "Flag5",  "Text9",  "Text10",
                               "Text11", "Text15", "Text19", "Text20", "Text26"};
    for (int k = 0; k < other.size(); ++k)
        s.OtherFiel[size_t(k)] = other[k];
}

// Every method row of the Maintain calls SAP received, as "OBJECTTYPE/METHOD".
QStringList Methods(const QList<sapsim::RecordedCall>& calls)
{
    QStringList methods;
    for (const auto& call : calls)
        if (call.name.endsWith(QLatin1String(".Maintain"), Qt::CaseInsensitive))
            for (const QString& row : MethodRows(call))
                methods << row.section(QLatin1Char('/'), 0, 1);
    return methods;
}

QMap<QString, QString> Changes(std::initializer_list<std::pair<const char*, const char*>> changes)
{
    QMap<QString, QString> map;
    for (const auto& [field, change] : changes)
        map.insert(QString::fromLatin1(field), QString::fromUtf8(change));
    return map;
}

// Where the empty client differs from the demo client after the export, and why.
const QStringList kDifferencesByDesign = {
    // The options take the applicant from the first WBS element, which has none.
    "DEFINITION.APPLICANT_NO",
    // Company code and controlling area of an element are the project definition's; the export sends
    // neither. It sends the cost centres' controlling area from the options, which the demo leaves empty.
    "WBS.COMP_CODE",
    "WBS.CO_AREA",
    "WBS.REQUEST_CCTR_CONTROLLING_AREA",
    "WBS.RESPSBL_CCTR_CONTROLLING_AREA",
    // A new element carries only the joint venture's object type; the other three go with its update.
    "WBS.JOINT_VENTURE",
    // Start and duration are the plan's schedule; in a project counted in days the finish is not sent.
    "WBS.WBS_BASIC_START_DATE",
    "WBS.WBS_BASIC_DURATION",
    "WBS.WBS_BASIC_FINISH_DATE",
    // Milestones are created where the plan has them: an offset from the element's start in the plan's
    // days, without SAP's start/end indicator, usage and trend analysis; a fixed one with its fixed dates
    // only. A milestone with progress has an actual start in the plan, and the baseline the import wrote
    // fills the forecast. Their numbers are SAP's, given in the same order in both clients.
    "MILESTONE.ACTUAL_DATE",
    "MILESTONE.FIXED_MILESTONE_DATE_FORECAST",
    "MILESTONE.MILESTONE_USAGE",
    "MILESTONE.OFFSET_MILESTONE_DATE",
    "MILESTONE.OFFSET_MILESTONE_DATE_UNIT_ISO",
    "MILESTONE.OFFSET_START_END_INDICATOR",
    "MILESTONE.SCHED_MILESTONE_DATE_BASIC",
    "MILESTONE.SCHED_MILESTONE_DATE_FORECAST",
    "MILESTONE.TREND_ANALYSIS_INDICATOR",
};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(WbsRoundTrip, ImportedProjectIntoAnEmptyClientAndBack)
{
    RoundTrip r(kLanguages[0]);
    CarryWbsFields(r.t->settings);
    const QString file = r.ImportProject();
    QString status = r.ExportProject(file, QStringLiteral("200"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
    const LogState& log = r.t->log;
    EXPECT_EQ(log.gWbsCreated, 8);
    EXPECT_EQ(log.gWbsMilestonesCreated, 3);
    const WbsTables target = ProjectWbs(r, QStringLiteral("200"));
    EXPECT_EQ(RowCount(target.elements), 8);
    EXPECT_EQ(RowCount(target.hierarchy), 8);
    EXPECT_EQ(RowCount(target.milestones), 3);
    EXPECT_EQ(QStringList(WbsDifferences(ProjectWbs(r, QStringLiteral("100")), target).keys()),
              Sorted(kDifferencesByDesign));
    // The columns that differ by design hold what the plan's schedule gives: each element starts with its
    // summary task and lasts its duration in days of 8 hours (half days included), with no finish in
    // a project counted in days; a milestone's offset counts calendar days from its element's start (from
    // 2 March to 30 October: 242), a fixed one has its fixed date only; the actual and forecast dates are the
    // milestone's actual and baseline start.
    EXPECT_EQ(FieldRows(target.elements,
                        {"WBS_ELEMENT", "WBS_BASIC_START_DATE", "WBS_BASIC_DURATION", "WBS_BASIC_FINISH_DATE"}),
              (QStringList{"VK-1000|2026-01-05|244|00000000", "VK-1000-01|2026-01-05|107|00000000",
                           "VK-1000-01-01|2026-01-05|50|00000000", "VK-1000-01-02|2026-01-07|49|00000000",
                           "VK-1000-02|2026-03-02|170|00000000", "VK-1000-02-01|2026-03-02|22|00000000",
                           "VK-1000-02-02|2026-04-01|40.5|00000000", "VK-1000-03|2026-04-13|174|00000000"}));
    EXPECT_EQ(FieldRows(target.milestones,
                        {"DESCRIPTION", "SCHED_MILESTONE_DATE_BASIC", "FIXED_MILESTONE_DATE_BASIC",
                         "OFFSET_MILESTONE_DATE", "OFFSET_MILESTONE_DATE_UNIT_ISO", "OFFSET_START_END_INDICATOR",
                         "ACTUAL_DATE", "SCHED_MILESTONE_DATE_FORECAST", "FIXED_MILESTONE_DATE_FORECAST"}),
              (QStringList{"Engenharia aprovada|2026-06-05|00000000|151|DAY||2026-06-05|2026-06-05|00000000",
                           "Mecânica concluída|2026-10-30|00000000|242|DAY||2026-10-30|2026-10-30|00000000",
                           "Entrega ao cliente|00000000|2026-12-18|0|||2026-12-18|00000000|2026-12-18"}));

    // The unchanged plan again: every object is updated (the hierarchy is always sent whole, as a
    // creation); the updates complete what the creations left out.
    r.t.sap->system->ClearCalls();
    status = r.ExportProject(file, QStringLiteral("200"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
    EXPECT_EQ(Methods(r.t.sap->system->calls()).filter(QStringLiteral("/Create")), QStringList{"WBS-Hierarchy/Create"});
    EXPECT_TRUE(Methods(r.t.sap->system->calls()).contains(QStringLiteral("ProjectDefinition/Update")));
    EXPECT_EQ(log.gWbsCreated + log.gWbsMilestonesCreated, 0);
    EXPECT_EQ(log.gWbsUpdated, 8);
    EXPECT_EQ(log.gWbsMilestonesUpdated, 3);
    const WbsTables again = ProjectWbs(r, QStringLiteral("200"));
    EXPECT_EQ(
        WbsDifferences(target, again),
        Changes(
            {{"WBS.JOINT_VENTURE", "VK-1000-02:  -> CORP"},
             {"MILESTONE.SCHED_MILESTONE_DATE_BASIC", "VK-1000-03/Entrega ao cliente: 00000000 -> 2026-12-18"},
             {"MILESTONE.SCHED_MILESTONE_DATE_FORECAST", "VK-1000-03/Entrega ao cliente: 00000000 -> 2026-12-18"}}));

    // A WBS name, a date and a user field changed in the plan arrive in SAP, and nothing else changes.
    r.EditPlan(file, [](msp::Project& plan) {
        Named(plan, QStringLiteral("Comissionamento")).SetName(QStringLiteral("Comissionamento e partida"));
        Named(plan, QStringLiteral("Fundações")).SetBaselineStart(QDateTime(QDate(2026, 2, 2), QTime(8, 0)));
        Named(plan, QStringLiteral("Engenharia mecânica")).SetText(1, QStringLiteral("Mecânica pesada"));
    });
    r.ExportProject(file, QStringLiteral("200"));
    EXPECT_EQ(WbsDifferences(again, ProjectWbs(r, QStringLiteral("200"))),
              Changes({{"WBS.DESCRIPTION", "VK-1000-03: Comissionamento -> Comissionamento e partida"},
                       {"WBS.USER_FIELD_CHAR20_1", "VK-1000-01-01: Mecânica -> Mecânica pesada"},
                       {"WBS.WBS_FORECAST_START_DATE", "VK-1000-02-01: 2026-01-05 -> 2026-02-02"}}));
}

} // namespace
} // namespace exporttest
