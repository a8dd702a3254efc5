// SPDX-License-Identifier: MIT
#pragma once
// Printers for tests: a list the test sets, a current printer and orientation, and every page printed
// (the pictures drawn on it and the device and orientation it went to). A test may make the next job
// fail, as a printer that is switched off does.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/printer.h"

#include <QList>

namespace ui::testing
{

struct PrintedPicture {
    Metafile picture;
    double left = 0, top = 0, width = 0, height = 0;
};

struct PrintedPage {
    QString device;
    int orientation = 1;
    QList<PrintedPicture> pictures;
};

class RecordingPrinters final : public PrinterPort
{
  public:
    QStringList names{QStringLiteral("Office Laser"), QStringLiteral("Print to PDF")};
    int current = 0;
    int orientation = 1;
    QList<PrintedPage> pages; // ended jobs
    int failNextJob = 0;      // an error number the next drawing raises

    QStringList DeviceNames() const override { return names; }
    int Current() const override
    {
        if (names.isEmpty())
            rt::Raise(kPrinterError, QStringLiteral("Printer error"));
        return current;
    }
    void SetCurrent(int index) override
    {
        if (index < 0 || index >= names.size())
            rt::Raise(rt::kSubscript);
        current = index;
    }
    int Orientation() const override { return orientation; }
    void SetOrientation(int value) override { orientation = value; }
    void PaintPicture(const Metafile& picture, double left, double top, double width, double height) override
    {
        if (failNextJob) {
            const int number = failNextJob;
            failNextJob = 0;
            rt::Raise(number, QStringLiteral("Printer error"));
        }
        if (!open_) {
            job_ = PrintedPage{names.value(current), orientation, {}};
            open_ = true;
        }
        job_.pictures.append(PrintedPicture{picture, left, top, width, height});
    }
    void EndDoc() override
    {
        if (open_)
            pages.append(job_);
        open_ = false;
    }

  private:
    bool open_ = false;
    PrintedPage job_;
};

} // namespace ui::testing
