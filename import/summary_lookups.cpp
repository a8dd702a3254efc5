// SPDX-License-Identifier: MIT
#include "import/summary_lookups.h"

#include "core/app.h"
#include "core/table_query.h"

// Finds the display text for a key in SAP: ProjectTypeText by a query on TCJ1T in the logon
// language, CompanyName by scanning the full company code list. Both answer an empty text when
// nothing matches. The query runs through the shared app.query, so its previous fields, options
// and row count are overwritten.
QString ProjectTypeText(App& app, const QString& projectType)
{
    TableQuery& q = app.query;
    Redim(q.gQueryFields, 1);
    q.gQueryFields[1] = QStringLiteral("PRATX");
    Redim(q.gQueryOptions, 2);
    // The option lines form one condition, hence the trailing AND.
    q.gQueryOptions[1] = QStringLiteral("PRART EQ '") + SelectionValue(projectType) + QStringLiteral("' AND");
    q.gQueryOptions[2] = QStringLiteral("LANGU EQ '") + SelectionValue(app.sap.gLogonLanguage) + QLatin1Char('\'');
    if (!GetData(app, QStringLiteral("TCJ1T"), 0, QStringLiteral(" "), 1, 1, 1, 2))
        return {};
    q.gTableRowCount = q.gData->RowCount();
    if (q.gTableRowCount < 1)
        return {};
    return q.gData->Value(1, QStringLiteral("WA")).toString();
}

QString CompanyName(App& app, const QString& companyCode)
{
    auto object = app.sap.gBapi->GetSAPObject(QStringLiteral("CompanyCode"));
    sapgui::TablePtr list;
    object->Call(QStringLiteral("Getlist"), {sapgui::Arg(QStringLiteral("CompanyCodeList"), list)});
    for (int r = 1; r <= list->RowCount(); ++r) {
        if (list->Value(r, QStringLiteral("COMP_CODE")).toString() != companyCode)
            continue;
        const QString name = list->Value(r, QStringLiteral("COMP_NAME")).toString();
        // The asterisks tell a company found without a name from one not found.
        return name.isEmpty() ? QStringLiteral("*****") : name;
    }
    return {};
}
