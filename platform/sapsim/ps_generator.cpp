// SPDX-License-Identifier: MIT
#include "platform/sapsim/ps_generator.h"

#include "platform/sapsim/ps_methods.h"
#include "platform/sapsim/system.h"

namespace sapsim {

namespace {

constexpr int kPerNetwork = 100;

class Builder {
public:
    Builder(System& system, sapgui::LocalePtr locale) : system_(system), locale_(std::move(locale))
    {
        iface_ = system.FindInterface(QStringLiteral("WorkBreakdownStruct.Maintain"));
    }

    sapgui::TablePtr& Table(const QString& name)
    {
        auto& t = result.tables[name];
        if (!t)
            t = std::make_shared<sapgui::Table>(iface_->Find(name)->layout, locale_);
        return t;
    }

    int Row(const QString& table, std::initializer_list<std::pair<const char*, QString>> values)
    {
        auto& t = Table(table);
        const int r = t->AppendRow();
        for (const auto& [field, value] : values)
            t->SetValue(r, QString::fromLatin1(field), value);
        return r;
    }

    void Method(const char* type, const char* method, const QString& key, int ref)
    {
        Row(QStringLiteral("IMethodProject"), {{"OBJECTTYPE", QString::fromLatin1(type)}, {"METHOD", QString::fromLatin1(method)},
                                               {"OBJECTKEY", key}, {"REFNUMBER", QString::number(ref)}});
        if (qstrcmp(method, "Save") != 0)
            ++result.objects;
    }

    GeneratedProject result;
    System& system_;
    sapgui::LocalePtr locale_;
    const sapgui::Interface* iface_ = nullptr;
};

QString Activity(int a)
{
    return QStringLiteral("%1").arg(a * 10, 4, 10, QLatin1Char('0'));
}

} // namespace

GeneratedProject BuildProject(System& system, const QString& project, int activities, int relations,
                              sapgui::LocalePtr locale)
{
    Builder b(system, std::move(locale));
    const QString p = project.toUpper();
    b.result.definition = std::make_shared<sapgui::Structure>(b.iface_->Find(QStringLiteral("IProjectDefinition"))->layout, b.locale_);
    for (const auto& [field, value] : {std::pair{"PROJECT_DEFINITION", p}, std::pair{"DESCRIPTION", QStringLiteral("Generated project")},
                                       std::pair{"PROJECT_PROFILE", QStringLiteral("ZPS0001")},
                                       std::pair{"PLANT", QStringLiteral("2100")}, std::pair{"CALENDAR", QStringLiteral("01")}})
        b.result.definition->SetValue(QString::fromLatin1(field), value);
    b.Method("ProjectDefinition", "Create", p, 1);
    b.Method("WBS-Hierarchy", "Create", {}, 0);

    const int networks = (activities + kPerNetwork - 1) / kPerNetwork;
    QStringList wbs;
    wbs << p;
    for (int n = 1; n <= networks; ++n)
        wbs << QStringLiteral("%1-%2").arg(p).arg(n, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < wbs.size(); ++i) {
        b.Method("WBS-Element", "Create", wbs[i],
                 b.Row(QStringLiteral("IWbsElementTable"), {{"WBS_ELEMENT", wbs[i]}, {"DESCRIPTION", QStringLiteral("Element %1").arg(i)}}));
        b.Row(QStringLiteral("IWbsElementTableUpda"), {{"WBS_ELEMENT", QStringLiteral("x")}, {"DESCRIPTION", QStringLiteral("x")}});
        b.Row(QStringLiteral("IWbsHierarchieTable"),
              {{"WBS_ELEMENT", wbs[i]}, {"UP", i ? p : QString()}, {"LEFT", i > 1 ? wbs[i - 1] : QString()},
               {"RIGHT", i && i + 1 < wbs.size() ? wbs[i + 1] : QString()}, {"DOWN", i ? QString() : wbs.value(1)}});
    }
    QVector<QString> keys(networks);
    for (int n = 0; n < networks; ++n) {
        keys[n] = QStringLiteral("TMP%1").arg(n + 1, 9, 10, QLatin1Char('0'));
        b.Method("Network", "Create", keys[n],
                 b.Row(QStringLiteral("INetwork"), {{"NETWORK", keys[n]}, {"NETWORK_TYPE", QStringLiteral("ZPS1")},
                                                    {"PROFILE", QStringLiteral("ZPSR001")}, {"PLANT", QStringLiteral("2100")},
                                                    {"WBS_ELEMENT", wbs[n + 1]}, {"SHORT_TEXT", QStringLiteral("Network %1").arg(n + 1)}}));
    }
    const QString workCenters[] = {QStringLiteral("ENG-MEC"), QStringLiteral("ENG-ELE"), QStringLiteral("MONTAGEM"),
                                   QStringLiteral("SOLDA")};
    for (int a = 0; a < activities; ++a) {
        const QString& network = keys[a / kPerNetwork];
        const QString activity = Activity(a % kPerNetwork + 1);
        b.Method("NetworkActivity", "Create", network + activity,
                 b.Row(QStringLiteral("IActivity"),
                       {{"NETWORK", network}, {"ACTIVITY", activity}, {"DESCRIPTION", QStringLiteral("Activity %1").arg(a + 1)},
                        {"WORK_CNTR", workCenters[a % 4]}, {"PLANT", QStringLiteral("2100")}, {"CONTROL_KEY", QStringLiteral("ZM01")},
                        {"FACTORY_CALENDAR", a % 7 ? QStringLiteral("01") : QStringLiteral("DC")},
                        {"DURATION_NORMAL", QString::number(a % 9 + 1)}, {"DURATION_NORMAL_UNIT_ISO", QStringLiteral("DAY")},
                        {"WORK_ACTIVITY", QString::number((a % 9 + 1) * 8)}, {"UN_WORK", QStringLiteral("H")},
                        {"WBS_ELEMENT", wbs[a / kPerNetwork + 1]}}));
    }
    // Finish-start chains inside each network first, then other types a few activities apart.
    const char* types[] = {"SS", "FF", "SF"};
    int made = 0;
    for (int gap = 1; made < relations && gap < kPerNetwork; ++gap) {
        for (int a = 0; a + gap < activities && made < relations; ++a) {
            if (a / kPerNetwork != (a + gap) / kPerNetwork)
                continue;
            const QString type = QString::fromLatin1(gap == 1 ? "FS" : types[(gap + a) % 3]);
            const QString& network = keys[a / kPerNetwork];
            const QString from = Activity(a % kPerNetwork + 1), to = Activity((a + gap) % kPerNetwork + 1);
            b.Method("NetworkRelation", "Create", type + network + from + network + to,
                     b.Row(QStringLiteral("IRelation"),
                           {{"RELATION_TYPE", type}, {"NETWORK_PREDECESSOR", network}, {"ACTIVITY_PREDECESSOR", from},
                            {"NETWORK_SUCCESSOR", network}, {"ACTIVITY_SUCCESSOR", to},
                            {"DURATION_RELATION", QString::number(a % 3)}, {"DURATION_RELATION_UNIT_ISO", QStringLiteral("DAY")}}));
            ++made;
        }
    }
    b.Method("", "Save", {}, 0);
    return std::move(b.result);
}

QString GenerateProject(System& system, const QString& client, const QString& project, int activities, int relations)
{
    if (activities < 0 || activities > kMaxGeneratedActivities)
        return QStringLiteral("the number of activities must lie between 0 and %1").arg(kMaxGeneratedActivities);
    if (relations < 0)
        return QStringLiteral("the number of relations must not be negative");
    GeneratedProject generated = BuildProject(system, project, activities, relations);
    sapgui::CallFrame frame;
    frame.name = QStringLiteral("WorkBreakdownStruct.Maintain");
    for (auto it = generated.tables.constBegin(); it != generated.tables.constEnd(); ++it)
        frame.tables.insert(it.key().toUpper(), it.value());
    frame.structures.insert(QStringLiteral("IPROJECTDEFINITION"), generated.definition);
    WbsMaintain(system, Caller{client, {}, {}}, frame);
    const auto messages = frame.tables.value(QStringLiteral("EMESSAGETABLE"));
    for (int r = 1; r <= messages->RowCount(); ++r)
        if (messages->Cell(r, 6) == QLatin1String("E"))
            return messages->Cell(r, 7);
    return {};
}

} // namespace sapsim
