// SPDX-License-Identifier: MIT
#include "core/command_pictures.h"

#include "platform/ui/picture_controls.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace
{

// Symbolic 16-pixel icons of the theme, by their place under the theme's folder.
const QString kThemeFolder = QStringLiteral("/usr/share/icons/Adwaita/16x16/");

// themeFile is a path below the theme's folder without its ending: "actions/go-up" is read from
// "actions/go-up-symbolic.symbolic.png".
struct CommandIcon {
    const char* themeFile; // nullptr: the drawn S-curve
    char letter;           // the stand-in without the theme
};

// Draws two axes and a rising curve; y grows downwards, so the curve runs from y 13 at the left up
// to y 2 at the right.
ui::Picture SCurve(ui::OleColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2e, 0x34, 0x36), 1));
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 15, 14);
    QPainterPath s(QPointF(2, 13));
    s.cubicTo(QPointF(9, 13), QPointF(7, 2), QPointF(15, 2));
    // The colour holds red in its lowest byte, then green, then blue: 0x107C10 gives red 16, green
    // 124, blue 16.
    p.setPen(QPen(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)), 2));
    p.drawPath(s);
    // Finishes painting before the image is copied into the picture; the painter would otherwise
    // still be active on it.
    p.end();
    return ui::Picture{QStringLiteral("s-curve"), image};
}

// Tests for the null file name first, as the path below is built from it. A file that exists but
// cannot be loaded gets the lettered square too, like a missing one.
ui::Picture Picture(const CommandIcon& icon, ui::OleColor curveColour)
{
    if (!icon.themeFile)
        return SCurve(curveColour);
    const QString path = kThemeFolder + QString::fromLatin1(icon.themeFile) + QStringLiteral("-symbolic.symbolic.png");
    QImage image;
    if (QFile::exists(path) && image.load(path))
        return ui::Picture{QString::fromLatin1(icon.themeFile), image};
    return ui::MakePicture(QString(QLatin1Char(icon.letter)), ui::RGB(0, 120, 215));
}

// Keeps the order of the icons, which the callers rely on to match pictures to commands by
// position.
QList<ui::Picture> Pictures(std::initializer_list<CommandIcon> icons)
{
    QList<ui::Picture> pictures;
    for (const CommandIcon& icon : icons)
        pictures.append(Picture(icon, ui::RGB(0, 120, 215)));
    return pictures;
}

const CommandIcon kConnect{"devices/network-wired", 'C'};
const CommandIcon kSapLogon{"status/dialog-password", 'L'};
const CommandIcon kErrorLog{"status/dialog-warning", 'E'};
const CommandIcon kExit{"actions/application-exit", 'X'};
const CommandIcon kNew{"actions/document-new", 'N'};
const CommandIcon kOpen{"actions/document-open", 'A'};
const CommandIcon kImport{"actions/go-down", 'I'};
const CommandIcon kExport{"actions/go-up", 'U'};
const CommandIcon kTransfer{"emblems/emblem-synchronizing", 'T'};
const CommandIcon kResources{"legacy/system-users", 'R'};
const CommandIcon kOptions{"emblems/emblem-system", 'O'};
const CommandIcon kImportTables{"actions/go-bottom", 'i'};
const CommandIcon kExportTables{"actions/go-top", 'u'};
const CommandIcon kOpenTable{"mimetypes/x-office-spreadsheet", 'a'};
const CommandIcon kImportNetwork{"places/network-workgroup", 'W'};
const CommandIcon kExportNetwork{"places/network-server", 'V'};
const CommandIcon kImportNetworkTable{"mimetypes/x-office-document", 'w'};
const CommandIcon kExportNetworkTable{"actions/document-send", 'v'};
const CommandIcon kSCurve{nullptr, 'S'};
const CommandIcon kExplorer{"actions/system-search", 'Q'};
const CommandIcon kHelp{"apps/help-contents", '?'};

} // namespace

// Leaves out kNew and the four network commands, so positions here differ from those of
// MenuPictures: kExit is last here but fourth there.
QList<ui::Picture> ToolbarPictures()
{
    return Pictures({kConnect, kSapLogon, kErrorLog, kOpen, kImport, kExport, kTransfer, kResources, kOptions,
                     kImportTables, kExportTables, kOpenTable, kSCurve, kExplorer, kHelp, kExit});
}

QList<ui::Picture> MenuPictures()
{
    // The position in this list is the element number, counted from 0, so kSCurve is element 18.
    // Adding or removing an icon before it means changing the index below as well.
    QList<ui::Picture> pictures =
        Pictures({kConnect, kSapLogon, kErrorLog, kExit, kNew, kOpen, kImport, kExport, kTransfer, kResources,
                  kOptions, kImportTables, kExportTables, kOpenTable, kImportNetwork, kExportNetwork,
                  kImportNetworkTable, kExportNetworkTable, kSCurve, kExplorer, kHelp});
    // The S-curve of SAP's PS data is green, the one of the plans (the toolbar's) blue.
    pictures[18] = SCurve(ui::RGB(16, 124, 16));
    return pictures;
}
