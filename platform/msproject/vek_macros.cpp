// SPDX-License-Identifier: MIT
#include "platform/msproject/vek_macros.h"

#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/macro_host.h"
#include "platform/runtime/ansi_file.h"

#include <QDir>
#include <functional>
#include <map>

namespace msp
{

namespace
{

// The few settings the macros read: Vek.ini keeps the key in columns 1 to 13 and the value from
// column 14. The last line of a key decides, as the program's own reader has it.
QString IniValue(Application& app, const QString& key)
{
    const QString path = QDir(app.Settings().programFolder).filePath(QStringLiteral("Vek.ini"));
    QString value;
    // The loop runs on after a match, which is how the last line of a key wins; a missing key
    // leaves the value empty. "NumerarWBS" has ten characters, so three blanks must follow it
    // before the value. Blanks in the value itself are kept, and a caller that does not want them
    // trims.
    for (const QString& line : rt::ReadAnsiLines(path)) {
        if (line.left(13).trimmed() == key)
            value = line.mid(13);
    }
    return value;
}

[[noreturn]] void Stop(const Task& task, const QString& why)
{
    RaiseFailed(QStringLiteral("Task %1 \"%2\": %3").arg(task.ID()).arg(task.Name(), why));
}

// The changes a macro makes are gathered first and applied together, so that a macro that stops
// leaves the plan as it was.
using Change = std::function<void()>;

void Apply(const std::vector<Change>& changes)
{
    for (const auto& c : changes)
        c();
}

QString Digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Gives codes to summary tasks only. The first one on level 1 gets the bare project code, the
// others a code by the mask. Every check runs while the changes are gathered, so a stop leaves
// each WBS untouched.
void NumerarPEP(Application& app)
{
    Project& p = app.ActiveProject();
    const QString code = IniValue(app, QStringLiteral("NumerarWBS")).trimmed();
    const QString mask = IniValue(app, QStringLiteral("MaskID")).trimmed();
    if (code.isEmpty())
        RaiseFailed(QStringLiteral("NumerarPEP: no project definition (NumerarWBS) in Vek.ini."));
    if (mask != QLatin1String("1") && mask != QLatin1String("2"))
        RaiseFailed(QStringLiteral("NumerarPEP: the mask \"%1\" is neither 1 nor 2.").arg(mask));
    std::vector<Change> changes;
    // The codes of this run, which the tasks themselves do not carry before Apply. A subtask must
    // take its parent's new code from here, as the parent's WBS still holds the old one.
    std::map<const Task*, QString> assigned;
    std::map<const Task*, int> summaryChildren; // summary children numbered so far, per parent
    const Task* first = nullptr;
    int k = 0;
    for (const auto& entry : p.Tasks()) {
        Task* t = entry.get();
        if (!t || !t->Summary())
            continue;
        QString wbs;
        if (!first && t->OutlineLevel() == 1) {
            first = t;
            wbs = code;
        } else if (mask == QLatin1String("1")) {
            // Mask 1 ignores the outline and counts straight through the plan: with the code P1,
            // the twelfth such summary gets P1-00120.
            wbs = code + QLatin1Char('-') + Digits(++k, 4) + QLatin1Char('0');
        } else {
            const int level = t->OutlineLevel();
            if (level > 6)
                Stop(*t, QStringLiteral("a WBS element deeper than level 6 has no code in this mask."));
            // A parent stands above its subtasks in the plan, so its code is known by now; without
            // one the project code is the stem. Under a parent coded P1.02, the third summary
            // child gets P1.02.03, and on level 6 the last part has three digits, as in 003.
            const Task* parent = t->OutlineParent();
            const auto known = assigned.find(parent);
            const QString parentCode = known != assigned.end() ? known->second : code;
            const int position = ++summaryChildren[parent] + (level == 1 ? 1 : 0);
            wbs = parentCode + QLatin1Char('.') + Digits(position, level == 6 ? 3 : 2);
        }
        assigned[t] = wbs;
        changes.push_back([t, wbs] { t->SetWBS(wbs); });
    }
    Apply(changes);
}

// Only the beginning of a value is replaced, and letter case counts: from A-1 to B-2 turns A-100
// into B-200 and leaves XA-1 alone.
QString ChangeValue(const QString& value, const QString& from, const QString& to)
{
    return value.startsWith(from) ? to + value.mid(from.size()) : value;
}

void AlterarPEP(Application& app)
{
    Project& p = app.ActiveProject();
    const QString from = IniValue(app, QStringLiteral("AlterarDe"));
    const QString to = IniValue(app, QStringLiteral("AlterarPara"));
    std::vector<Change> changes;
    for (const auto& entry : p.Tasks()) {
        Task* t = entry.get();
        // Summary tasks are taken with a WBS of any length, others only when it has more than four
        // characters. A four-digit number such as CriarAtv gives its tasks is therefore left as it
        // is.
        if (!t || !(t->Summary() || t->WBS().size() > 4))
            continue;
        const QString wbs = ChangeValue(t->WBS(), from, to);
        if (wbs != t->WBS())
            changes.push_back([t, wbs] { t->SetWBS(wbs); });
    }
    Apply(changes);
}

void VerificarPEP(Application& app)
{
    Project& p = app.ActiveProject();
    // Item raises an error on an empty list, so the count is asked first; a blank first row gives
    // null and ends in the same message.
    const Task* first = p.Tasks().Count() ? p.Tasks().Item(1) : nullptr;
    if (!first)
        RaiseFailed(QStringLiteral("VerificarPEP: the plan has no task 1 (the project definition)."));
    const QString definition = first->WBS();
    for (const auto& entry : p.Tasks()) {
        if (Task* t = entry.get())
            t->SetFlag(20, t->OutlineLevel() == 1 && t->WBS() != definition);
    }
}

void CriarAtv(Application& app)
{
    Project& p = app.ActiveProject();
    // A copy of the list, because Add inserts into the list being walked and would upset its
    // iterators. The pointers stay good, as the list owns each task separately, and blank rows are
    // copied as null so that the index still tells the old position.
    std::vector<Task*> walked;
    for (const auto& entry : p.Tasks())
        walked.push_back(entry.get());
    int inserted = 0;
    for (size_t i = 0; i < walked.size(); ++i) {
        Task* t = walked[i];
        if (!t || t->Summary() || t->Milestone() || t->WBS().size() <= 4)
            continue;
        // The row's position now, after the rows already inserted above it. At i = 2 with one
        // inserted it is 4, so the new task goes to position 5 and gets the WBS 0005.
        const int position = int(i) + 1 + inserted;
        Task& added = p.Tasks().Add(QStringLiteral("* Created by Vek *"), position + 1);
        added.SetWBS(Digits(position + 1, 4));
        added.SetDuration(QStringLiteral("1d"));
        // A task without duration leaves the new one at one day; otherwise the length is passed on
        // in minutes.
        if (t->Duration() != 0)
            added.SetDuration(QStringLiteral("%1m").arg(t->Duration()));
        added.SetCalendar(t->CalendarName());
        // The task above has no subtasks, so Add put the new one on that task's level; the indent
        // makes it a subtask.
        added.OutlineIndent();
        added.SetBaselineStart(t->BaselineStart().ToVariant());
        added.SetBaselineFinish(t->BaselineFinish().ToVariant());
        ++inserted;
    }
}

void MspDizaDi(Application& app)
{
    for (const auto& entry : app.ActiveProject().Tasks()) {
        if (Task* t = entry.get()) {
            t->SetText(28, t->WBS());
            t->SetNumber(20, t->OutlineLevel());
        }
    }
}

void DizaDiMsp(Application& app)
{
    for (const auto& entry : app.ActiveProject().Tasks()) {
        Task* t = entry.get();
        // Takes back the WBS that MspDizaDi stored in Text28. A task with no text there keeps its
        // WBS, and the level stored in Number20 is not read.
        if (t && !t->Text(28).isEmpty())
            t->SetWBS(t->Text(28));
    }
}

} // namespace

void RegisterVekMacros(MacroHost& host)
{
    host.Register(kVekModule, QStringLiteral("NumerarPEP"), NumerarPEP);
    host.Register(kVekModule, QStringLiteral("AlterarPEP"), AlterarPEP);
    host.Register(kVekModule, QStringLiteral("VerificarPEP"), VerificarPEP);
    host.Register(kVekModule, QStringLiteral("CriarAtv"), CriarAtv);
    host.Register(kVekModule, QStringLiteral("MspDizaDi"), MspDizaDi);
    host.Register(kVekModule, QStringLiteral("DizaDiMsp"), DizaDiMsp);
}

} // namespace msp
