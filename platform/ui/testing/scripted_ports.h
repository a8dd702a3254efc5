// SPDX-License-Identifier: MIT
#pragma once
// Ports for tests. Message boxes and common dialogs answer from queues the test fills beforehand and
// record what was shown; a box or dialog with no answer queued fails the test with its text (and throws
// ScriptError, so the code under test does not run on with a made-up answer). An answer still queued when
// the port is destroyed fails the test too: the box the test expected was never shown.

#include "platform/ui/display.h"
#include "platform/ui/form.h"
#include "platform/ui/ports.h"
#include "platform/ui/testing/recording_printer.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace ui::testing
{

class ScriptError : public std::logic_error
{
  public:
    explicit ScriptError(const QString& message) : std::logic_error(message.toStdString()) {}
};

// Fails the running test with message and throws ScriptError.
[[noreturn]] void ScriptFailure(const QString& message);

class ScriptedMessageBox final : public MessageBoxPort
{
  public:
    ~ScriptedMessageBox() override;
    ScriptedMessageBox& Answer(MsgBoxResult answer);

    const QList<MsgBoxPrompt>& prompts() const { return prompts_; }
    QStringList texts() const;
    qsizetype pending() const { return answers_.size(); }

  protected:
    MsgBoxResult Ask(const MsgBoxPrompt& box) override;

  private:
    QList<MsgBoxResult> answers_;
    QList<MsgBoxPrompt> prompts_;
};

class ScriptedCommonDialog final : public CommonDialogPort
{
  public:
    ~ScriptedCommonDialog() override;
    // The next file dialog returns path (and the filter the user picked, 0 = leave FilterIndex alone).
    ScriptedCommonDialog& Choose(const QString& path, int filterIndex = 0);
    ScriptedCommonDialog& ChoosePrinter(const QString& printerName, int orientation = cdlPortrait, int copies = 1);
    // The next dialog, of any kind, is cancelled.
    ScriptedCommonDialog& Cancel();

    DialogAnswer Show(const DialogRequest& request) override;
    const QList<DialogRequest>& requests() const { return requests_; }
    qsizetype pending() const { return answers_.size(); }

  private:
    struct Queued {
        DialogAnswer answer;
        bool printer = false;
    };
    QList<Queued> answers_;
    QList<DialogRequest> requests_;
};

class ScriptedCursor final : public CursorPort
{
  public:
    void SetPointer(MousePointer pointer) override;
    MousePointer Pointer() const override { return pointer_; }
    // Every pointer set, in order.
    const QList<MousePointer>& history() const { return history_; }

  private:
    MousePointer pointer_ = vbDefault;
    QList<MousePointer> history_;
};

// Counts DoEvents calls; a test may let "the user" act at each call (click a menu while a command runs).
class ScriptedEventPump final : public EventPump
{
  public:
    void DoEvents() override;
    int calls() const { return calls_; }
    void OnDoEvents(std::function<void()> action) { action_ = std::move(action); }

  private:
    int calls_ = 0;
    std::function<void()> action_;
};

// Timers run only when the test ticks them.
class ScriptedTimers final : public TimerPort
{
  public:
    ~ScriptedTimers() override;
    std::unique_ptr<TimerDriver> Create(std::function<void()> tick) override;
    // Ticks every timer that is running now, once each, in creation order.
    void TickRunning();
    int running() const;

  private:
    class Driver;
    friend class Driver;
    QList<Driver*> drivers_;
};

// Forms shown in a test: a modal form runs the script the test registered for it (set fields, click
// OK) and must be hidden or unloaded when the script returns. A modal form without a script fails the test.
class ScriptedDisplay final : public FormDisplay
{
  public:
    ~ScriptedDisplay() override;
    // The next modal Show of the form named formName runs script. Scripts of one form run in order.
    ScriptedDisplay& OnModal(const QString& formName, std::function<void(Form&)> script);
    template <typename T> ScriptedDisplay& OnModal(const QString& formName, std::function<void(T&)> script)
    {
        return OnModal(formName, [script](Form& form) { script(dynamic_cast<T&>(form)); });
    }
    // What was shown, in order: "name" for a modeless show, "name (modal)" for a modal one.
    const QStringList& shown() const { return shown_; }
    // The menus popped up, by name.
    const QStringList& popups() const { return popups_; }

    void Show(Form& form, bool modal) override;
    void Hide(Form&) override {}
    void Unloaded(Form&) override {}
    void Popup(Form& form, Menu& menu) override;

  private:
    QList<QPair<QString, std::function<void(Form&)>>> scripts_;
    QStringList shown_;
    QStringList popups_;
};

// The full set for one test; keep it alive longer than the context built on ports().
class ScriptedPorts
{
  public:
    ScriptedMessageBox msgbox;
    ScriptedCommonDialog dialogs;
    ScriptedCursor cursor;
    ScriptedEventPump pump;
    ScriptedTimers timers;
    ScriptedDisplay display;
    MemoryClipboard clipboard;
    RecordingPrinters printers;

    Ports ports();
};

} // namespace ui::testing
