// SPDX-License-Identifier: MIT
#pragma once
// The system clipboard and the printers through Qt. The printer list is the system's printers followed
// by a PDF printer, so a user without a printer can still print to a file (its name is asked when the job
// starts, unless a chooser is set).

#include "platform/ui/clipboard.h"
#include "platform/ui/printer.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace ui
{

class QtClipboard final : public ClipboardPort
{
  public:
    void Clear() override;
    void SetText(const QString& text) override;
    QString GetText() const override;
    void SetMetafile(const Metafile& picture) override;
    Metafile GetMetafile() const override;

  private:
    void Publish();
    QString text_;
    Metafile picture_;
};

class QtPrinters final : public PrinterPort
{
  public:
    static inline const QString kPdfPrinter = QStringLiteral("Print to PDF");

    QtPrinters();
    ~QtPrinters() override;
    QStringList DeviceNames() const override;
    int Current() const override;
    void SetCurrent(int index) override;
    int Orientation() const override { return orientation_; }
    void SetOrientation(int orientation) override;
    void PaintPicture(const Metafile& picture, double left, double top, double width, double height) override;
    void EndDoc() override;

    // Where the PDF printer writes; returns "" when the user cancels. By default a save dialog asks.
    void SetPdfFileChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }

  private:
    void StartJob();
    QStringList names_;
    int current_ = 0;
    int orientation_ = 1;
    std::function<QString()> chooser_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace ui
