// SPDX-License-Identifier: MIT
#include "platform/sapsim/tool/sapsim_commands.h"

#include "platform/sapgui/cell.h"
#include "platform/sapsim/host.h"
#include "platform/sapsim/ps_generator.h"
#include "platform/sapsim/seed.h"
#include "platform/sapsim/storage.h"
#include "platform/sapsim/system.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace sapsim::tool {

namespace {

// Turns the command line into work on simulated systems. Run takes the options out of the
// arguments, has ArgumentsHold check what the commands share, then picks the command by name and
// argument count. Messages go to the streams passed in, and the result is the exit code: 0 for
// success, 1 for a refused or failed command, 2 when the usage is printed. Errors raised by the
// system classes are not caught here and reach the caller of Run.
const char* kUsage =
    "usage: sapsim <command> ...\n"
    "  create <database> <client> <user> [--empty]\n"
    "                                         new system with the seed in one client and one user\n"
    "  add-client <database> <client> [text] [--empty]\n"
    "                                         add a client and load the seed into it\n"
    "  add-system <id> <description> <client> <user> [--with-demo]\n"
    "                                         a further system offered by the logon list, with SAP's\n"
    "                                         customizing in one client (and the demo project with --with-demo)\n"
    "  add-user <database> <client> <user>    add or reset a user\n"
    "  load-seed <database> <client> [--empty]\n"
    "                                         load the customizing and demo rows into a client\n"
    "With --empty a client gets SAP's customizing but no project (exports then create everything).\n"
    "  show <database> <client> <table> [n]   print a table's rows (at most n)\n"
    "  generate <database> <client> <project> <activities> <relations> [wbs-elements]\n"
    "                                         create a project of that size (networks of 100 activities;\n"
    "                                         at least that many WBS elements when given)\n"
    "The password of create and add-user is read from the first line of standard input.\n";

// An empty first line and the end of input both give an empty string, which each caller takes as
// the sign to stop with code 1, the message being written already.
QString ReadPassword(QTextStream& in, QTextStream& err)
{
    const QString password = in.readLine();
    if (password.isEmpty())
        err << "sapsim: no password on standard input" << Qt::endl;
    return password;
}

// Returns false so that a check can report and fail in one return statement.
bool Refuse(QTextStream& err, const QString& message)
{
    err << "sapsim: " << message << Qt::endl;
    return false;
}

// The arguments every command shares, checked before anything is opened or written: a client is
// three digits and must exist unless the command makes it, a user name fits SAP's 12 characters,
// counts are whole numbers not below zero.
bool ArgumentsHold(const QStringList& args, QTextStream& err)
{
    const QString command = args.value(0);
    static const QStringList kWithClient = {QStringLiteral("create"),   QStringLiteral("add-client"),
                                            QStringLiteral("add-user"), QStringLiteral("load-seed"),
                                            QStringLiteral("show"),     QStringLiteral("generate"),
                                            QStringLiteral("add-system")};
    // add-system names the system first: its client and user come one place later.
    const int at = command == QLatin1String("add-system") ? 3 : 2;
    // True here does not mean the arguments are good: an unknown command or one with too few
    // arguments passes on to Run, which finds no match and prints the usage.
    if (!kWithClient.contains(command) || args.size() <= at)
        return true;
    const QString client = args[at];
    static const QRegularExpression kClient(QStringLiteral("^[0-9]{3}$"));
    if (!kClient.match(client).hasMatch())
        return Refuse(err, QStringLiteral("client \"%1\" is not three digits").arg(client));
    const bool userArgument = command == QLatin1String("create") || command == QLatin1String("add-user") ||
                              command == QLatin1String("add-system");
    // The length is that of the argument as typed, blanks included, while a name of blanks alone
    // is refused as empty. A missing name is left to the usage text.
    if (userArgument && args.size() > at + 1 && (args[at + 1].trimmed().isEmpty() || args[at + 1].size() > 12))
        return Refuse(err, QStringLiteral("user name \"%1\" must have 1 to 12 characters").arg(args[at + 1]));
    QList<int> counts;
    // Positions of the activities, the relations and the optional WBS elements; for show, of the
    // optional row limit.
    if (command == QLatin1String("generate"))
        counts = {4, 5, 6};
    if (command == QLatin1String("show"))
        counts = {4};
    for (int i : counts) {
        bool ok = false;
        // toInt answers 0 for text that is no number or does not fit an int, so the sign alone
        // would let "abc" pass as 0; ok tells them apart. It is tested second because the call has
        // to set it first. An optional count that was not given is skipped.
        if (i < args.size() && (args[i].toInt(&ok) < 0 || !ok))
            return Refuse(err, QStringLiteral("\"%1\" is not a count (a whole number, 0 or more)").arg(args[i]));
    }
    // These commands make the client themselves, so it need not exist yet.
    if (command == QLatin1String("create") || command == QLatin1String("add-client") ||
        command == QLatin1String("add-system"))
        return true;
    if (!QFileInfo::exists(args[1]))
        return Refuse(err, QStringLiteral("no system %1").arg(args[1]));
    // Opens the system just for this check and lets it go again; the command opens its own
    // afterwards.
    if (!System::Open(args[1])->HasClient(client))
        return Refuse(err, QStringLiteral("no client %1 in %2").arg(client, args[1]));
    return true;
}

// Prints one table in the order of its key, each cell in its output form. A client-dependent table
// shows only the rows of the given client; for others the client has no effect on the rows.
int Show(System& system, const QString& client, const QString& tableName, int limit, QTextStream& out,
         QTextStream& err)
{
    const TableDef* def = system.dictionary().Find(tableName);
    // The dictionary also describes plain structures, which have a layout but no rows to select.
    if (!def || def->structure) {
        err << "sapsim: no table " << tableName << Qt::endl;
        return 1;
    }
    const auto& layout = *def->layout;
    QStringList header;
    for (const auto& f : layout.fields())
        header << f.name.leftJustified(f.OutputLength(), QLatin1Char(' '));
    out << header.join(QLatin1Char('|')) << Qt::endl;
    QStringList order;
    for (int k : def->keys)
        order << QuoteName(layout.field(k).name);
    // Names cannot be bound as values, so they are quoted, and they come from the dictionary entry
    // rather than from the argument. The loop below reads column c as layout field c, so the
    // table's columns must stand in layout order.
    Statement s(system.db().handle(),
                QStringLiteral("SELECT * FROM %1%2 ORDER BY %3 LIMIT ?")
                    .arg(QuoteName(def->name),
                         def->clientDependent ? QStringLiteral(" WHERE MANDT = ?") : QString(), order.join(QLatin1Char(','))));
    // The limit's position depends on the client: it is parameter 2 when the client is bound
    // first, otherwise 1.
    int i = 1;
    if (def->clientDependent)
        s.Bind(i++, client);
    // SQLite takes a negative limit as none, so a limit of 0 or one not given prints every row.
    s.Bind(i, qint64(limit > 0 ? limit : -1));
    int rows = 0;
    while (s.Step()) {
        QStringList cells;
        for (int c = 0; c < layout.size(); ++c) {
            const auto& field = layout.field(c);
            // Password hashes stay in the database.
            if (field.name == QLatin1String("PWDSALTEDHASH"))
                cells << QString(field.OutputLength(), QLatin1Char('*'));
            else
                cells << sapgui::ToOutput(field, ColumnInternal(s, c, field));
        }
        out << cells.join(QLatin1Char('|')) << Qt::endl;
        ++rows;
    }
    out << rows << " rows" << Qt::endl;
    return 0;
}

} // namespace

int Run(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    // Options may stand anywhere; removing them first keeps the positions and argument counts
    // below valid.
    const SeedContent content =
        args.removeAll(QStringLiteral("--empty")) > 0 ? SeedContent::CustomizingOnly : SeedContent::CustomizingAndDemo;
    const bool withDemo = args.removeAll(QStringLiteral("--with-demo")) > 0;
    const QString command = args.value(0);
    if (!ArgumentsHold(args, err))
        return 1;
    if (command == QLatin1String("add-system") && args.size() == 5) {
        const QString password = ReadPassword(in, err);
        if (password.isEmpty())
            return 1;
        Host host(SapPaths::Default());
        // The ID is upper-cased for the entry and for its file alike: "prd" gives system PRD with
        // the file PRD.sqlite.
        const sapgui::SystemEntry entry{args[2], args[1].toUpper(), QStringLiteral("localhost"), QStringLiteral("00"),
                                        args[1].toUpper() + QStringLiteral(".sqlite")};
        // Here the demo project is left out unless asked for, the reverse of create, add-client
        // and load-seed, which include it unless --empty is given.
        host.AddSystem(entry, args[3], args[4], password,
                       withDemo ? SeedContent::CustomizingAndDemo : SeedContent::CustomizingOnly);
        out << "system " << entry.systemId << " offered as \"" << entry.description << "\"" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("create") && args.size() == 4) {
        // System::Create would open and keep an existing file, so without this test the command
        // could change a system already in use. It comes before the password is read, so nobody
        // types one in vain.
        if (QFileInfo::exists(args[1])) {
            err << "sapsim: " << args[1] << " exists already" << Qt::endl;
            return 1;
        }
        const QString password = ReadPassword(in, err);
        if (password.isEmpty())
            return 1;
        CreateSystem(args[1], args[2], QStringLiteral("Client %1").arg(args[2]), args[3], password,
                     HashStrength::Interactive, content);
        out << "created " << args[1] << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("add-client") && args.size() >= 3) {
        auto system = System::Open(args[1]);
        // Without a text argument the client is called "Client" and its number, for example
        // "Client 100". The client is entered before its seed rows are loaded.
        system->AddClient(args[2], args.value(3, QStringLiteral("Client %1").arg(args[2])));
        out << LoadSeed(*system, args[2], content) << " rows loaded" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("add-user") && args.size() == 4) {
        auto system = System::Open(args[1]);
        const QString password = ReadPassword(in, err);
        if (password.isEmpty())
            return 1;
        // Also serves as a reset: for an existing user it sets the new password and lifts a lock.
        // The user may read tables, as AddUser grants that by default.
        system->AddUser(args[2], args[3], password);
        out << "user " << args[3].toUpper() << " saved" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("load-seed") && args.size() == 3) {
        auto system = System::Open(args[1]);
        out << LoadSeed(*system, args[2], content) << " rows loaded" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("generate") && (args.size() == 6 || args.size() == 7)) {
        auto system = System::Open(args[1]);
        // ArgumentsHold has already checked the counts, so toInt cannot fail on a given one; WBS
        // elements left out become 0. An empty answer means the project was created.
        const QString error =
            GenerateProject(*system, args[2], args[3], args[4].toInt(), args[5].toInt(), args.value(6).toInt());
        if (!error.isEmpty()) {
            err << "sapsim: " << error << Qt::endl;
            return 1;
        }
        out << "project " << args[3].toUpper() << " generated" << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("show") && args.size() >= 4) {
        auto system = System::Open(args[1]);
        // A limit left out becomes 0, which Show takes as no limit.
        return Show(*system, args[2], args[3], args.value(4).toInt(), out, err);
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    err << kUsage;
    return 2;
}

} // namespace sapsim::tool
