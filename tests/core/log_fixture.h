// SPDX-License-Identifier: MIT
#pragma once
// A fresh App over a simulated SAP system whose BAPI control is logged on, with the typed return
// structure and message table of a Maintain call, for the tests of the processing log and the result
// reporting.

#include "core/processing_log.h"
#include "core/testing/app_fixture.h"
#include "tests/platform/sapsim/sap_fixture.h"

#include <QFile>

namespace coretest
{

struct MessageRow {
    const char* type;
    const char* number;
    const char* text;
};

class LogFixture
{
  public:
    explicit LogFixture(TestAppOptions options = {}) : t(options)
    {
        App& app = t.app;
        app.startup.gAppVersion = QStringLiteral("3.1.7");
        app.startup.gProjVersion = QStringLiteral("2002");
        app.transfer.gProcessTitle = QStringLiteral("Export MSProject >> SAP R/3 PS");
        app.settings.Project = QStringLiteral("Ponte");
        app.settings.ProjDesc = QStringLiteral("Ponte do Rio Azul");
        app.settings.OptEN = true;
        app.settings.OptELAdd = true;
        app.settings.OptELMed = true;
        app.sap.gBapi = sap.LoggedOnBapi();
        app.sap.gConnected = true;
        auto wbs = app.sap.gBapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
        app.maintain.gReturn = app.sap.gBapi->DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("return"));
        app.maintain.gEMessageTable =
            app.sap.gBapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("EMessageTable"));
    }

    App& app() { return t.app; }
    void Language(bool en, bool pt, bool ct)
    {
        app().settings.OptEN = en;
        app().settings.OptPT = pt;
        app().settings.OptCT = ct;
    }
    void SetReturn(const QString& number, const QString& message)
    {
        app().maintain.gReturn->SetValue(QStringLiteral("NUMBER"), number);
        app().maintain.gReturn->SetValue(QStringLiteral("MESSAGE"), message);
    }
    void SetMessages(std::initializer_list<MessageRow> rows)
    {
        auto& table = *app().maintain.gEMessageTable;
        table.Clear();
        for (const MessageRow& m : rows) {
            const int r = table.AppendRow();
            table.SetValue(r, QStringLiteral("MESSAGE_TYPE"), QString::fromLatin1(m.type));
            table.SetValue(r, QStringLiteral("MESSAGE_NUMBER"), QString::fromLatin1(m.number));
            table.SetValue(r, QStringLiteral("MESSAGE_TEXT"), QString::fromUtf8(m.text));
        }
    }
    QByteArray Log() { return testsupport::ReadBytes(ErrorLogPath(app())); }
    QString LogText() { return QString::fromLatin1(Log()); }

    testsupport::SapFixture sap; // outlives the App that holds its controls
    TestApp t;
};

} // namespace coretest
