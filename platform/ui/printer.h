// SPDX-License-Identifier: MIT
#pragma once
// The printers: the installed ones in the system's order, the current one with its device name and
// orientation, and a print job made of pictures stretched into rectangles (twips from the page's
// printable corner) and ended by EndDoc. The program's port prints through Qt and always offers a PDF
// printer; tests record what was printed.

#include "platform/ui/clipboard.h"

#include <QStringList>

namespace ui
{

class PrinterPort
{
  public:
    virtual ~PrinterPort() = default;
    // The Printers collection; empty when none is installed.
    virtual QStringList DeviceNames() const = 0;
    // The current printer's index in DeviceNames; raises 482 (printer error) when there is none.
    virtual int Current() const = 0;
    virtual void SetCurrent(int index) = 0;
    // 1 portrait, 2 landscape.
    virtual int Orientation() const = 0;
    virtual void SetOrientation(int orientation) = 0;
    // Starts the job on the first drawing.
    virtual void PaintPicture(const Metafile& picture, double left, double top, double width, double height) = 0;
    virtual void EndDoc() = 0;

    QString DeviceName() const { return DeviceNames().value(Current()); }
};

constexpr int kPrinterError = 482;

} // namespace ui
