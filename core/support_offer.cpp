// SPDX-License-Identifier: MIT
#include "core/support_offer.h"

#include "core/app.h"
#include "core/captions.h"
#include "core/processing_log.h"
#include "core/processing_log_lines.h"
#include "core/windows_services.h"
#include "platform/runtime/ansi_file.h"

#include <QDir>
#include <QFile>
#include <QUrl>

// Logs errors and, once enough have gathered, offers to open a prepared support mail. LogError
// counts each call, picks one message from the passed error or from the return held in
// app.maintain, appends it to the log and, from the fourth count on, calls OfferSupport. That asks
// the user, reads Support.ini for the address and the mail's language, builds the mailto link and
// opens it. It zeroes the shared counter once the link has opened and the thanks are shown, so
// after a refusal or without an address the next error brings the offer again.
SupportConfig ReadSupportConfig(const rt::ProgramFolder& folder)
{
    SupportConfig config;
    const QString path = folder.File(QStringLiteral("Support.ini"));
    if (!QFile::exists(path))
        return config;
    try {
        for (const QString& line : rt::ReadAnsiLines(path)) {
            // Splits at the first "=", so a value may hold further ones: "Address=a=b" gives
            // "a=b". Lines without "=" are passed over, and a repeated key takes its last value.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            if (key.compare(QLatin1String("Address"), Qt::CaseInsensitive) == 0)
                config.address = value;
            else if (key.compare(QLatin1String("Mail"), Qt::CaseInsensitive) == 0)
                config.portuguese = value.compare(QLatin1String("PT"), Qt::CaseInsensitive) == 0;
        }
    } catch (const rt::RuntimeError&) {
        // A failed read gives the same empty configuration as a missing file, and OfferSupport
        // ends on the empty address.
        return {};
    }
    return config;
}

QString SupportMailLink(const SupportConfig& config, const QString& logPath)
{
    const QString path = QDir::toNativeSeparators(logPath);
    const QString subject = config.portuguese ? QStringLiteral("Apoio Vek") : QStringLiteral("Support Vek App");
    const QString body =
        config.portuguese
            ? QStringLiteral("Por favor anexe o arquivo ") + path + QStringLiteral(" e envie a mensagem. Obrigado.")
            : QStringLiteral("Please attach the file ") + path + QStringLiteral(" and send the message. Thank you.");
    // In the address "@" stays as it is. A "&" in the path becomes "%26"; left bare, it would end
    // the body and start another mail field.
    const auto enc = [](const QString& s, const QByteArray& keep = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s, keep));
    };
    return QStringLiteral("mailto:") + enc(config.address, "@") + QStringLiteral("?subject=") + enc(subject) +
           QStringLiteral("&body=") + enc(body);
}

void LogError(App& app, const rt::RuntimeError* error)
{
    try {
        ++app.log.gErrorCount;
    } catch (const rt::RuntimeError&) {
        // the count is far past the offer already
    }
    QString line;
    bool hasLine = false;
    int number = 0;
    QString description;
    if (error && !error->description().isEmpty()) {
        number = error->number();
        description = error->description();
    }
    // A return numbered 770 adds no line. When reading the return itself fails, that failure is
    // logged instead, unless the caller passed an error with a description.
    if (const auto& ret = app.maintain.gReturn) {
        try {
            if (ret->Value(QStringLiteral("NUMBER")).toString() != QLatin1String("770")) {
                line = ret->Value(QStringLiteral("MESSAGE")).toString();
                hasLine = true;
            }
        } catch (const rt::RuntimeError& e) {
            if (description.isEmpty()) {
                number = e.number();
                description = e.description();
            }
        }
    }
    // A description wins over the return's message and replaces the line set above. With neither,
    // nothing is logged, though the call has been counted.
    if (!description.isEmpty()) {
        line = QStringLiteral("Error %1: %2").arg(number).arg(description);
        hasLine = true;
    }
    // The line begins with a line break, so the log shows an empty line before the message.
    if (hasLine)
        AppendToLog(app, {QString(), line});
    if (app.log.gErrorCount > 3)
        OfferSupport(app);
}

void OfferSupport(App& app)
{
    const Settings& s = app.settings;
    const QString user = WindowsUserName(app);
    QString question = QStringLiteral("Hello ") + user +
                       QStringLiteral(",\nwould you like to receive support to solve this problem? ");
    if (s.OptPT)
        question = QStringLiteral("Olá ") + user +
                   QStringLiteral(",\ngostaria de receber apoio para resolver esse problema? ");
    if (app.ui.MsgBox(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;

    const SupportConfig config = ReadSupportConfig(app.programFolder);
    if (config.address.isEmpty())
        return;
    if (!OpenDocument(app, SupportMailLink(config, ErrorLogPath(app))))
        return;
    QString thanks = QStringLiteral("Thank you. Soon you will be notified. Have a ");
    if (s.OptPT)
        thanks = QStringLiteral("Obrigado. Em breve você será notificado. Tenha um(a) ");
    app.ui.MsgBox(thanks + Greeting(app).toLower() + user, ui::vbInformation);
    app.log.gErrorCount = 0;
}
