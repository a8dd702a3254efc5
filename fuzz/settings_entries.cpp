// SPDX-License-Identifier: MIT
#include "core/settings_file.h"
#include "fuzz/entry_points.h"
#include "fuzz/fuzz_support.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapgui/system_list.h"

namespace vekfuzz
{

namespace
{

// Lines as the file holds them.
QByteArray FileBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += rt::ToCp1252(line) + "\r\n";
    return out;
}

} // namespace

void VekIni(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Settings read;
    const auto problems = ApplySettingsLines(read, rt::SplitAnsiLines(bytes));
    if (SettingsProblemTexts(problems).size() > kSettingsProblemsShown + 1)
        Breach("start-up would show a message per bad line");
    // What shutdown writes must read back without a problem and write the same again.
    const QStringList written = SettingsLines(read);
    Settings again;
    const auto more = ApplySettingsLines(again, rt::SplitAnsiLines(FileBytes(written)));
    if (!more.isEmpty())
        Breach("written settings did not read back", more.first().description());
    if (SettingsLines(again) != written)
        Breach("written settings changed when read back");
}

void SapLogonIni(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sapgui::SystemList list = sapgui::SystemList::Parse(rt::SplitAnsiLines(bytes));
    // Written and read again, the list is the same: no value can add or change an entry.
    const sapgui::SystemList again = sapgui::SystemList::Parse(rt::SplitAnsiLines(FileBytes(list.Lines())));
    if (again.entries != list.entries)
        Breach("the system list changed when written and read back");
    sapgui::SystemList edited = list;
    for (auto& e : edited.entries)
        e.description += QStringLiteral("\r\n[Injected]\nDatabase=x");
    const sapgui::SystemList back = sapgui::SystemList::Parse(rt::SplitAnsiLines(FileBytes(edited.Lines())));
    if (back.entries.size() != list.entries.size())
        Breach("a value with line breaks added an entry");
}

} // namespace vekfuzz
