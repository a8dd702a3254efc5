// SPDX-License-Identifier: MIT
#pragma once
// The program's ports: real dialogs, the application's override cursor, Qt's event loop and QTimer.

#include "platform/ui/ports.h"
#include "platform/ui/qt/qt_display.h"
#include "platform/ui/qt/qt_printer.h"

#include <memory>

namespace ui
{

class QtMessageBox final : public MessageBoxPort
{
  protected:
    MsgBoxResult Ask(const MsgBoxPrompt& box) override;
};

class QtCommonDialog final : public CommonDialogPort
{
  public:
    DialogAnswer Show(const DialogRequest& request) override;

  private:
    QString lastFolder_;
};

// The folder a file dialog opens in: InitDir, else the folder of a file name with one, else the last folder
// a file was chosen in, else the home folder (never the working folder, which is the program's).
QString DialogStartFolder(const CommonDialogState& state, const QString& lastFolder);

// Keeps at most one override cursor, so "restore" is one call whatever came before.
class QtCursor final : public CursorPort
{
  public:
    void SetPointer(MousePointer pointer) override;
    MousePointer Pointer() const override { return pointer_; }

  private:
    MousePointer pointer_ = vbDefault;
};

class QtEventPump final : public EventPump
{
  public:
    void DoEvents() override;
};

class QtTimerPort final : public TimerPort
{
  public:
    std::unique_ptr<TimerDriver> Create(std::function<void()> tick) override;
};

// "description|*.a;*.b|..." as the name filters of a Qt file dialog ("description (*.a *.b)"); a description
// that already ends with its patterns in brackets shows them once.
QStringList QtNameFilters(const QString& filter);

class QtPorts
{
  public:
    QtPorts();
    ~QtPorts();
    Ports ports();

  private:
    QtMessageBox msgbox_;
    QtCommonDialog dialogs_;
    QtCursor cursor_;
    QtEventPump pump_;
    QtTimerPort timers_;
    QtDisplay display_;
    QtClipboard clipboard_;
    QtPrinters printers_;
};

} // namespace ui
