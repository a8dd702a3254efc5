// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_printer.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/qt/qt_convert.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace ui
{

void QtClipboard::Clear()
{
    text_.clear();
    picture_ = {};
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const QString& text)
{
    // The stored picture stays, so the next Publish offers both text and picture; Clear drops
    // both.
    text_ = text;
    Publish();
}

QString QtClipboard::GetText() const
{
    // Reads the system clipboard and not text_, so text copied in another program is seen too.
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::SetMetafile(const Metafile& picture)
{
    picture_ = picture;
    Publish();
}

// Other programs get the text and the picture as an image; the metafile itself stays ours.
void QtClipboard::Publish()
{
    auto* data = new QMimeData;
    if (!text_.isEmpty())
        data->setText(text_);
    if (!picture_.isNull()) {
        QImage image(picture_.picture.boundingRect().size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and the metafile need not cover them all.
        image.fill(Qt::white);
        QPainter p(&image);
        DrawStretched(p, picture_, QRectF(image.rect()));
        p.end();
        data->setImageData(image);
    }
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

Metafile QtClipboard::GetMetafile() const
{
    // Once another program has taken the clipboard, picture_ is stale and an empty metafile is
    // returned.
    return QGuiApplication::clipboard()->ownsClipboard() ? picture_ : Metafile{};
}

QtPrinters::QtPrinters()
{
    names_ = QPrinterInfo::availablePrinterNames();
    // The PDF entry comes last and keeps the list from being empty, so index 0 is valid when no
    // default printer is found.
    names_.append(kPdfPrinter);
    const qsizetype def = names_.indexOf(QPrinterInfo::defaultPrinterName());
    current_ = def >= 0 ? int(def) : 0;
}

QtPrinters::~QtPrinters()
{
    if (painter_)
        painter_->end();
}

QStringList QtPrinters::DeviceNames() const
{
    return names_;
}

int QtPrinters::Current() const
{
    return current_;
}

void QtPrinters::SetCurrent(int index)
{
    if (index < 0 || index >= names_.size())
        rt::Raise(rt::kSubscript);
    current_ = index;
}

void QtPrinters::SetOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        rt::Raise(380, QStringLiteral("Invalid property value"));
    orientation_ = orientation;
}

// Called by the first PaintPicture of a job. Printer and orientation are read only here, so
// changing them during a job affects the next one.
void QtPrinters::StartJob()
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = names_.value(current_);
    if (name == kPdfPrinter) {
        const QString file =
            chooser_ ? chooser_()
                     : QFileDialog::getSaveFileName(QApplication::activeWindow(), kPdfPrinter,
                                                    QStringLiteral("chart.pdf"), QStringLiteral("PDF (*.pdf)"));
        // The job is dropped before raising, so a later PaintPicture starts afresh and asks again.
        if (file.isEmpty()) {
            printer_.reset();
            rt::Raise(rt::kCancelSelected, rt::ErrorText(rt::kCancelSelected));
        }
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(file);
    } else {
        printer_->setPrinterName(name);
    }
    printer_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // The painter goes before the printer it was to paint on. With painter_ null, the next
        // PaintPicture tries to start a new job.
        painter_.reset();
        printer_.reset();
        rt::Raise(kPrinterError, QStringLiteral("Printer error: cannot start printing on ") + name);
    }
}

void QtPrinters::PaintPicture(const Metafile& picture, double left, double top, double width, double height)
{
    if (!painter_)
        StartJob();
    // There are 1440 twips to the inch: at 600 dpi, 2880 twips become 1200 device pixels.
    const double perTwip = printer_->resolution() / 1440.0;
    QRectF target(left * perTwip, top * perTwip, width * perTwip, height * perTwip);
    // A picture sized for a larger sheet (or a page with wider margins) would lose its right or lower edge,
    // and with it the chart's legend: it is shrunk to the printable area, keeping its proportions.
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    // The tighter side decides. On a page of 4000 by 6000, a target of 5000 by 3000 at the origin
    // gives min(0.8, 2) = 0.8 and is drawn at 4000 by 2400.
    const double room =
        std::min((page.width() - target.left()) / target.width(), (page.height() - target.top()) / target.height());
    // A picture that fits is not enlarged. An empty target, or one that starts beyond the page,
    // keeps its size; the size tests also discard the ratios of a division by zero.
    if (target.width() > 0 && target.height() > 0 && room > 0 && room < 1)
        target.setSize(target.size() * room);
    DrawStretched(*painter_, picture, target);
}

void QtPrinters::EndDoc()
{
    // Ending the painter finishes the document, so it must happen while the printer still exists.
    // Without an open job the call does nothing.
    if (painter_)
        painter_->end();
    painter_.reset();
    printer_.reset();
}

} // namespace ui
