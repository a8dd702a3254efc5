// SPDX-License-Identifier: MIT
#include "platform/ui/testing/scripted_ports.h"

#include "platform/ui/menu.h"

#include <gtest/gtest.h>

namespace ui::testing
{

// Plays the user's part in tests: answers and form scripts are queued beforehand, used up as the
// code under test asks for them, and each request is recorded before it is checked, so a failed
// one still appears in the record. ScriptFailure marks the test as failed and then throws to stop
// the calling code. The destructors report leftovers without throwing, since an exception leaving
// a destructor would end the program. Timers differ: they keep a list of live drivers and tick
// only on request.
void ScriptFailure(const QString& message)
{
    ADD_FAILURE() << message.toStdString();
    throw ScriptError(message);
}

ScriptedMessageBox::~ScriptedMessageBox()
{
    for (MsgBoxResult answer : answers_)
        ADD_FAILURE() << "message box answer " << AnswerName(answer).toStdString() << " queued but never asked for";
}

ScriptedMessageBox& ScriptedMessageBox::Answer(MsgBoxResult answer)
{
    answers_.append(answer);
    return *this;
}

QStringList ScriptedMessageBox::texts() const
{
    QStringList list;
    for (const MsgBoxPrompt& p : prompts_)
        list.append(p.prompt);
    return list;
}

MsgBoxResult ScriptedMessageBox::Ask(const MsgBoxPrompt& box)
{
    prompts_.append(box);
    const QString shown =
        QStringLiteral("message box \"%1\" (%2, title \"%3\")").arg(box.prompt, ButtonsName(box.Buttons()), box.title);
    if (answers_.isEmpty())
        ScriptFailure(QStringLiteral("no answer queued for ") + shown);
    // Taken off the queue before it is checked, so a wrong answer is reported once and not again
    // as a leftover by the destructor.
    const MsgBoxResult answer = answers_.takeFirst();
    if (!OffersAnswer(box.Buttons(), answer))
        ScriptFailure(QStringLiteral("answer %1 is not a button of ").arg(AnswerName(answer)) + shown);
    return answer;
}

ScriptedCommonDialog::~ScriptedCommonDialog()
{
    if (!answers_.isEmpty())
        ADD_FAILURE() << answers_.size() << " common dialog answer(s) queued but never asked for";
}

ScriptedCommonDialog& ScriptedCommonDialog::Choose(const QString& path, int filterIndex)
{
    DialogAnswer a;
    a.cancelled = false;
    a.fileName = path;
    a.filterIndex = filterIndex;
    // The false marks a file dialog answer; ChoosePrinter queues true, and Show compares the mark
    // with the dialog asked for.
    answers_.append(Queued{a, false});
    return *this;
}

ScriptedCommonDialog& ScriptedCommonDialog::ChoosePrinter(const QString& printerName, int orientation, int copies)
{
    DialogAnswer a;
    a.cancelled = false;
    a.printerName = printerName;
    a.orientation = orientation;
    a.copies = copies;
    answers_.append(Queued{a, true});
    return *this;
}

ScriptedCommonDialog& ScriptedCommonDialog::Cancel()
{
    answers_.append(Queued{DialogAnswer{}, false});
    return *this;
}

DialogAnswer ScriptedCommonDialog::Show(const DialogRequest& request)
{
    requests_.append(request);
    const bool printer = request.kind == DialogKind::Printer;
    const QString shown = printer ? QStringLiteral("printer dialog \"%1\"").arg(request.state.DialogTitle)
                                  : QStringLiteral("file dialog \"%1\" (file \"%2\", filter \"%3\")")
                                        .arg(request.state.DialogTitle, request.state.FileName, request.state.Filter);
    if (answers_.isEmpty())
        ScriptFailure(QStringLiteral("no answer queued for ") + shown);
    const Queued next = answers_.takeFirst();
    // A cancelled answer skips the kind test, which lets one Cancel serve a file or a printer
    // dialog.
    if (!next.answer.cancelled && next.printer != printer)
        ScriptFailure(QStringLiteral("the queued answer is for another kind of dialog than ") + shown);
    return next.answer;
}

void ScriptedCursor::SetPointer(MousePointer pointer)
{
    pointer_ = pointer;
    history_.append(pointer);
}

void ScriptedEventPump::DoEvents()
{
    // Counted before the action runs, so an action that reads calls() sees 1 during the first
    // call.
    ++calls_;
    if (action_)
        action_();
}

// One timer as its creator holds it. The creator owns the driver; the ScriptedTimers list has
// plain pointers, which the constructor adds and the destructor removes. Either side may be
// destroyed first.
class ScriptedTimers::Driver final : public TimerDriver
{
  public:
    Driver(ScriptedTimers& owner, std::function<void()> tick) : owner_(&owner), tick_(std::move(tick))
    {
        owner_->drivers_.append(this);
    }
    ~Driver() override
    {
        if (owner_)
            owner_->drivers_.removeOne(this);
    }
    // An interval of zero or less keeps the timer stopped even when running is true.
    void Set(bool running, int interval) override { running_ = running && interval > 0; }

    ScriptedTimers* owner_;
    std::function<void()> tick_;
    bool running_ = false;
};

ScriptedTimers::~ScriptedTimers()
{
    // Drivers that outlive this object must not reach back into its list, so their destructors
    // find a null owner and skip the removal.
    for (Driver* d : drivers_)
        d->owner_ = nullptr;
}

std::unique_ptr<TimerDriver> ScriptedTimers::Create(std::function<void()> tick)
{
    return std::make_unique<Driver>(*this, std::move(tick));
}

void ScriptedTimers::TickRunning()
{
    // A tick may stop or destroy timers: tick only those still registered and running.
    const QList<Driver*> now = drivers_;
    // Walks the copy because a destroyed driver removes itself from drivers_. The contains test
    // compares addresses only and must come before d->running_, as d may already be gone. Timers
    // created during a tick wait for the next call.
    for (Driver* d : now)
        if (drivers_.contains(d) && d->running_)
            d->tick_();
}

int ScriptedTimers::running() const
{
    int n = 0;
    for (const Driver* d : drivers_)
        n += d->running_ ? 1 : 0;
    return n;
}

ScriptedDisplay::~ScriptedDisplay()
{
    for (const auto& script : scripts_)
        ADD_FAILURE() << "a script for the modal form " << script.first.toStdString() << " never ran";
}

ScriptedDisplay& ScriptedDisplay::OnModal(const QString& formName, std::function<void(Form&)> script)
{
    scripts_.append({formName, std::move(script)});
    return *this;
}

void ScriptedDisplay::Show(Form& form, bool modal)
{
    shown_.append(modal ? form.Name() + QStringLiteral(" (modal)") : form.Name());
    if (!modal)
        return;
    qsizetype at = 0;
    // Finds the first script with this form's name, passing over others: with scripts for A, B and
    // A, showing B takes the second and leaves both A scripts in order.
    while (at < scripts_.size() && scripts_[at].first != form.Name())
        ++at;
    if (at == scripts_.size())
        ScriptFailure(QStringLiteral("no script for the modal form %1 \"%2\"").arg(form.Name(), form.Caption()));
    // Removed before it runs, because the script may itself show a modal form or register another
    // script, which changes the list.
    const auto script = scripts_.takeAt(at).second;
    script(form);
    // An unloaded form passes without being asked whether it is visible.
    if (form.Loaded() && form.Visible())
        ScriptFailure(QStringLiteral("the modal form %1 is still open after its script").arg(form.Name()));
}

void ScriptedDisplay::Popup(Form&, Menu& menu)
{
    popups_.append(menu.Name());
}

Ports ScriptedPorts::ports()
{
    // Hands out addresses of this object's own members, so it must also stay in place while they
    // are used.
    return Ports{&msgbox, &dialogs, &cursor, &pump, &timers, &display, &clipboard, &printers};
}

} // namespace ui::testing
