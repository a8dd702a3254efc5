// SPDX-License-Identifier: MIT
// Plan files as XML allows them to be written (prefixes, encodings, references, CDATA, blanks) read as
// meant, and XML that is broken or reaches outside the file refused with the reason.

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "tests/platform/msproject/msp_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QUrl>

using namespace msptest;

namespace
{

// A plan of one task named by the XML fragment `name`; `head` comes before the root element.
QString PlanText(const QString& name, const QString& head = {}, const QString& prefix = {})
{
    // For the prefix "msp", p becomes "msp:" and ns becomes "xmlns:msp", so each element carries
    // the prefix. Without one, p is empty and ns is plain "xmlns", which makes it the default
    // namespace.
    const QString p = prefix.isEmpty() ? QString() : prefix + QLatin1Char(':');
    const QString ns = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
    // The three values go in with one arg(p, ns, name) call, which substitutes in a single pass.
    // Chained calls would look for place markers again inside text already inserted. The blanks
    // around the UID are deliberate input for the reader, and PT16H0M0S is the duration tested
    // later as 960 minutes.
    return head + QStringLiteral("<%1Project %2=\"http://schemas.microsoft.com/project\">\n"
                                 "<%1StartDate>2026-01-05T08:00:00</%1StartDate>\n"
                                 "<%1Tasks>\n<%1Task> <%1UID> 1 </%1UID><%1ID>1</%1ID><%1Name>%3</%1Name>"
                                 "<%1OutlineLevel>1</%1OutlineLevel><%1Duration>PT16H0M0S</%1Duration></%1Task>\n"
                                 "</%1Tasks>\n</%1Project>\n")
                      .arg(p, ns, name);
}

QByteArray Utf8Plan(const QString& name, const QString& head = {}, const QString& prefix = {})
{
    // XML allows its declaration only at the very start, so it goes before `head`, which the
    // callers use for a DOCTYPE.
    return PlanText(name, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + head, prefix).toUtf8();
}

QByteArray Encoded(const char* encoding, const QString& name)
{
    // The declaration names the same encoding the bytes are then written in, so the two agree.
    const QString text =
        PlanText(name, QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(QLatin1String(encoding)));
    // WriteBom makes the encoder put a byte-order mark before the text. It is asked for explicitly
    // because the encoder does not write one by default.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The bytes are taken by value because QBuffer needs a QByteArray it may write to. The copy lives
// until the function returns, so the device stays valid for the whole read.
std::unique_ptr<msp::Project> Read(MspFixture& f, QByteArray bytes)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return msp::ReadMspdi(*f.app, device, QStringLiteral("plan.xml"));
}

// The description of the error the reading raised, or an empty text when it read.
QString Refusal(MspFixture& f, const QByteArray& bytes)
{
    // Only rt::RuntimeError counts as a refusal. Another kind of exception leaves this function
    // and fails the test that called it.
    try {
        Read(f, bytes);
    } catch (const rt::RuntimeError& e) {
        // EXPECT is needed here, since the ASSERT macros return without a value and do not compile
        // in a function that returns a QString.
        EXPECT_EQ(e.number(), msp::kMethodFailed);
        return e.description();
    }
    return {};
}

} // namespace

TEST(MspdiReader, ReadsWhatXmlAllowsAsMeant)
{
    // The dash and the euro sign do not exist in ISO-8859-1, so the Latin-1 case below uses a
    // shorter name that ends before them.
    const QString utf8Name = QStringLiteral("Ponte São João – €");
    // Two cases belong together: a raw CR LF in the text is read as a single LF, as XML
    // prescribes, while a carriage return written as the reference &#13; stays a carriage return.
    const struct {
        const char* why;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"default namespace", Utf8Plan(QStringLiteral("Dig")), QStringLiteral("Dig")},
        {"prefixed elements", Utf8Plan(QStringLiteral("Dig"), {}, QStringLiteral("msp")), QStringLiteral("Dig")},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF") + Utf8Plan(utf8Name), utf8Name},
        {"UTF-16, little-endian", Encoded("UTF-16LE", utf8Name), utf8Name},
        {"UTF-16, big-endian", Encoded("UTF-16BE", utf8Name), utf8Name},
        {"declared Latin-1",
         QStringEncoder(QStringEncoder::Latin1)
             .encode(PlanText(QStringLiteral("Ponte São João"),
                              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"))),
         QStringLiteral("Ponte São João")},
        {"no declaration", PlanText(utf8Name).toUtf8(), utf8Name},
        {"references", Utf8Plan(QStringLiteral("&lt;&amp;&gt;&quot;&apos;&#233;&#x20AC;&#13;")),
         QStringLiteral("<&>\"'é€\r")},
        {"CDATA", Utf8Plan(QStringLiteral("a <![CDATA[<b> & ]]>c")), QStringLiteral("a <b> & c")},
        {"blanks kept, line ends as XML reads them", Utf8Plan(QStringLiteral("  two\r\n lines\t ")),
         QStringLiteral("  two\n lines\t ")},
        {"only blanks", Utf8Plan(QStringLiteral(" \n ")), QStringLiteral(" \n ")},
        {"comments, instructions and inner elements left out",
         Utf8Plan(QStringLiteral("a<!-- b -->c<?note d?><Name>e</Name><Extra><Name>f</Name></Extra>g")),
         QStringLiteral("acg")},
        {"a declaration without references", Utf8Plan(QStringLiteral("Dig"), QStringLiteral("<!DOCTYPE Project>\n")),
         QStringLiteral("Dig")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own application, so the count of one task cannot be influenced by a
        // plan read before it.
        MspFixture f;
        try {
            auto plan = Read(f, c.bytes);
            // An ASSERT here ends the whole test, not just the case, because Item(1) would have
            // nothing to return for a plan without tasks.
            ASSERT_EQ(plan->Tasks().Count(), 1);
            EXPECT_EQ(plan->Tasks().Item(1)->Name(), c.name);
            // PT16H is 16 * 60 = 960 minutes.
            EXPECT_EQ(plan->Tasks().Item(1)->Duration(), 960);
        } catch (const rt::RuntimeError& e) {
            // A refusal is reported with its reason and the loop goes on, so one run shows each
            // case that was refused.
            ADD_FAILURE() << e.description().toStdString();
        }
    }
}

TEST(MspdiReader, RefusesBrokenXmlAndWhatReachesOutsideTheFile)
{
    MspFixture f;
    // The file really exists and holds a known word. A reader that followed the external entity
    // would therefore find something to put into the plan or its message.
    const QString secret = f.program.File(QStringLiteral("secret.txt"));
    {
        // The inner scope closes the file, so its text is on disk before the first read.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SECRET");
    }
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    // Each entity from l1 to l9 is ten references to the one before it. Expanded in full, &l9;
    // would be 10^9 copies of "lol", about three billion characters, so the reader has to give up
    // long before that.
    QString laughs = QStringLiteral("<!DOCTYPE Project [<!ENTITY l0 \"lol\">");
    for (int i = 1; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    laughs += QStringLiteral("]>\n");
    // An empty `says` is contained in every text, so those cases check only the common beginning
    // of the message. The first 200 bytes of the plan named Dig end inside the OutlineLevel start
    // tag.
    const struct {
        const char* why;
        QByteArray bytes;
        const char* says; // beside "cannot be read"
    } cases[] = {
        {"tags that do not match", Utf8Plan(QStringLiteral("Dig</Task>")), "Opening and ending tag mismatch"},
        {"cut short", Utf8Plan(QStringLiteral("Dig")).left(200), ""},
        {"an entity never declared", Utf8Plan(QStringLiteral("&dig;")), "dig"},
        {"another root", QByteArray("<Plan xmlns=\"http://schemas.microsoft.com/project\"/>"), "it is not a plan"},
        {"an external entity",
         Utf8Plan(QStringLiteral("&s;"),
                  QStringLiteral("<!DOCTYPE Project [<!ENTITY s SYSTEM \"%1\">]>\n").arg(secretUrl)),
         "the entity &s; is not one of XML's own"},
        {"a declared entity",
         Utf8Plan(QStringLiteral("&d;"), QStringLiteral("<!DOCTYPE Project [<!ENTITY d \"Dig\">]>\n")),
         "the entity &d; is not one of XML's own"},
        {"an entity of entities", Utf8Plan(QStringLiteral("&l9;"), laughs), ""},
        {"a prefix never declared", Utf8Plan(QStringLiteral("<msp:Extra/>")), "msp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One application serves the whole table, so a refused file must also leave it able to
        // refuse the next. When the file is read instead, the reason is empty and the prefix check
        // fails.
        const QString why = Refusal(f, c.bytes);
        EXPECT_TRUE(why.startsWith(QLatin1String("The file \"plan.xml\" cannot be read: ")) &&
                    why.contains(QLatin1String(c.says)))
            << why.toStdString();
        EXPECT_FALSE(why.contains(QLatin1String("SECRET"))) << why.toStdString();
    }
}

// What File > Open reads is the file, however large its texts.
TEST(MspdiReader, FileOpenReadsLargeTextsWhole)
{
    MspFixture f;
    const QString notes = QStringLiteral("0123456789abcdef").repeated(256 * 1024); // 4 MB
    msp::Project& p = f.NewPlan();
    p.Tasks().Add(QStringLiteral("A")).SetNotes(notes);
    const QString path = f.program.File(QStringLiteral("plan.xml"));
    // The plan is saved and closed before it is opened again, so the notes compared below come
    // from the file and not from the plan still in memory.
    f.app->FileSaveAs(path);
    f.app->FileClose(0);
    EXPECT_EQ(f.app->FileOpen(path).Tasks().Item(1)->Notes(), notes);
}

// A plan of megabytes reaches the reader in thousands of pieces, with texts, references and names cut
// between two of them: saved, opened and saved again, it is the same file.
TEST(MspdiReader, ALargePlanSavesBackToTheSameBytes)
{
    MspFixture f;
    // Calculation is off while the tasks are built and comes back on before the first save.
    f.app->SetCalculation(false);
    msp::Project& p = f.NewPlan();
    for (int r = 1; r <= 7; ++r)
        p.Resources().Add(QStringLiteral("Équipe %1").arg(r));
    auto& list = p.Tasks();
    for (int i = 1; i <= 3000; ++i) {
        // The names mix references (<, > and &) with characters of two and three bytes in UTF-8,
        // so a cut between two pieces can fall inside either. Task 14 is named Tâche 14 <1> & “0”.
        msp::Task& t = list.Add(QStringLiteral("Tâche %1 <%2> & “%3”").arg(i).arg(i % 13).arg(i % 7));
        // Tasks 1, 41, 81 and so on keep the top outline level. The tasks after them go to level
        // 2, which makes these their summaries, without a duration, assignment or link of their
        // own.
        if (i % 40 == 1)
            continue;
        t.SetOutlineLevel(2);
        // The values run from 0.5 to 4.5 in steps of a half: i = 9 gives 0.5 and i = 8 gives 4.5.
        t.SetDuration(double(1 + i % 9) / 2);
        // The slots rotate through Text1 to Text30 and Number1 to Number20. The CR LF inside the
        // text matters because an XML reader turns a raw one into a single LF.
        t.SetText(1 + i % 30, QStringLiteral("T%1\r\nzweite Zeile").arg(i));
        t.SetNumber(1 + i % 20, i * 0.25);
        if (i % 11 == 0)
            t.SetNotes(QStringLiteral("Notiz ").repeated(i % 500));
        // The seven resources take turns, with 0.5, 1.5 or 2.5 units.
        t.Assign(*p.Resources().Item(1 + i % 7), 0.5 + i % 3);
        // The previous task is linked only if it is not a summary. This relies on SetOutlineLevel
        // above having run: task 42 at level 2 has already turned 41 into a summary, so no link
        // joins them. The link types cycle through the values 0 to 3 and the lag through 0, 60,
        // 120, 180 and 240.
        if (i > 2 && !list.Item(i - 1)->Summary())
            list.Item(i - 1)->LinkSuccessor(t, msp::LinkType(i % 4), i % 5 * 60, msp::TimeUnit::Hours);
    }
    f.app->SetCalculation(true);
    // Saved once under its name, so that the plan is named after the file in both.
    const QString path = f.program.File(QStringLiteral("plan.xml"));
    f.app->FileSaveAs(path);
    f.app->FileClose(0);
    f.app->FileOpen(path);
    f.app->FileSave();
    f.app->FileClose(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Guards the point of the test: a plan that shrank below 2 MB would no longer reach the reader
    // in so many pieces.
    EXPECT_GT(bytes.size(), 2 * 1024 * 1024);
    // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both files,
    // megabytes each, when they differ.
    EXPECT_TRUE(msp::MspdiBytes(f.app->FileOpen(path)) == bytes);
}
