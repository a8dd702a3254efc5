// SPDX-License-Identifier: MIT
#pragma once
// Task links and their text. One definition serves the object model's Successors and Predecessors,
// the import map and the plan window: items joined by the list separator, each "<ID><type><lag>" where
// the type is left out for finish-to-start without lag and the lag is a signed amount with its unit
// ("3FS+2 days", "5SS-1 wk", "7FF+50%"). A program may write the sign-less, one-letter form ("3FS2D");
// read back, the text is always the normalised form.

#include "platform/msproject/duration_text.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace msp
{

class Task;

// Numbered as the interchange files number them.
enum class LinkType { FF = 0, FS = 1, SF = 2, SS = 3 };

struct Link {
    Task* task = nullptr; // the other end (the successor in a successor list)
    LinkType type = LinkType::FS;
    double lag = 0;                    // working minutes, or percent of the predecessor's duration
    TimeUnit lagUnit = TimeUnit::Days; // the unit the lag is shown in; Percent for percent lags
};

// The four type words of one language, finish-to-start first.
struct RelationWords {
    QString fs, ss, ff, sf;
    static RelationWords English();
    static RelationWords Portuguese();
};

struct LinkTextRules {
    QString listSeparator = QStringLiteral(",");
    QChar decimal = QLatin1Char('.');
    TimeUnits units;
    RelationWords output = RelationWords::English();
    std::vector<RelationWords> accepted; // English and Portuguese, and the user's words when set
};

struct LinkItem {
    int id = 0;
    LinkType type = LinkType::FS;
    double lag = 0;
    TimeUnit lagUnit = TimeUnit::Days;
};

// Raises 1101 naming the item when it is not a link ("3XX", "abc", "3FS+2 parsecs").
std::vector<LinkItem> ParseLinkText(const QString& text, const LinkTextRules& rules);
QString FormatLinkItem(const LinkItem& item, const LinkTextRules& rules);
// FormatLinkItem appended to a text being built.
void AppendLinkItem(QString& out, const LinkItem& item, const LinkTextRules& rules);

} // namespace msp
