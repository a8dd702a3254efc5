// SPDX-License-Identifier: MIT
#pragma once
// Text files in the ANSI code page: Windows-1252, every line ended by CR LF. Whole files are replaced
// atomically; appends go to the end of the existing file. File-system failures raise the run-time
// error a program of this kind would see (53 not found, 70 in use or denied, 76 path not found ...).

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

namespace rt
{

// Characters outside Windows-1252 become "?".
QByteArray ToCp1252(const QString& text);
// Whether every character has a byte in Windows-1252.
bool FitsCp1252(QStringView text);
char Cp1252HighByte(char16_t c);
inline char Cp1252Byte(QChar c)
{
    return c.unicode() < 0x80 ? char(c.unicode()) : Cp1252HighByte(c.unicode());
}
QString FromCp1252(const QByteArray& bytes);
// The same into out, whose room is kept from one call to the next.
void FromCp1252(QByteArrayView bytes, QString& out);

// The lines of a file; CR LF, LF, a lone CR and a last line without an end all end a line.
QStringList ReadAnsiLines(const QString& path);
// The bytes of a file, not yet decoded.
QByteArray ReadAnsiBytes(const QString& path);

// The most a file handed in by the user is read of: more is refused, never taken into memory.
constexpr qint64 kMaxUserFileBytes = qint64(1) << 30;
// The bytes of a regular file (a link to one is followed). A FIFO, a device, a folder, a link to one of
// them or a dangling link is refused without being opened for reading, and so is a file above limit:
// error 75 (53 for the dangling link), the description naming the file.
QByteArray ReadRegularFile(const QString& path, qint64 limit = kMaxUserFileBytes);

// The UTF-8 byte-order mark a file carries in front when its texts do not fit Windows-1252.
inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF", 3);
// A file's text is UTF-8 when it begins with the mark, or, written without it by a spreadsheet, when it
// is valid UTF-8 holding some character beyond ASCII (Windows-1252 text that reads as valid UTF-8 is
// practically never written). Otherwise it is Windows-1252.
bool IsUtf8Text(QByteArrayView bytes);
// The bytes after the mark, if any.
QByteArrayView WithoutUtf8Mark(QByteArrayView bytes);
// The lines of a file's bytes, as ReadAnsiLines reads them.
QStringList SplitAnsiLines(const QByteArray& bytes);
// Replaces the file with these lines, atomically.
void WriteAnsiLines(const QString& path, const QStringList& lines);
// Adds lines at the end, creating the file when it is missing.
void AppendAnsiLines(const QString& path, const QStringList& lines);

// Writes a file line by line: Replace commits atomically on Close (nothing changes when it is never
// closed); Append writes through.
class AnsiWriter
{
  public:
    enum Mode { Replace, Append };
    AnsiWriter(const QString& path, Mode mode);
    ~AnsiWriter();
    AnsiWriter(const AnsiWriter&) = delete;
    AnsiWriter& operator=(const AnsiWriter&) = delete;

    void WriteLine(const QString& line = {});
    void Write(const QString& text);       // no line end
    void WriteBytes(QByteArrayView bytes); // already in the code page
    void Close();

  private:
    QString path_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> append_;
};

// The run-time error of a failed open, from the file's state and Qt's error.
[[noreturn]] void RaiseFileError(const QString& path, bool forWriting, const QString& detail = {});

} // namespace rt
