// SPDX-License-Identifier: MIT
#include "platform/runtime/ansi_file.h"

#include "platform/runtime/runtime_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt
{

namespace
{

// Bytes 0x80-0x9F of Windows-1252. The five bytes it leaves undefined map to the C1 control of the same
// value, as Windows' own conversion does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Finds the byte by scanning kHigh, where the index is the offset from 0x80: U+20AC sits at 0 and
// gives 0x80, U+0178 at 31 and gives 0x9F. A result of "?" for a character from 0x80 up means
// there is no byte for it, and FitsCp1252 relies on that.
char Cp1252HighByte(char16_t c)
{
    // Outside 0x80-0x9F the code page and the first 256 Unicode characters agree, so the value is
    // the byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

QByteArray ToCp1252(const QString& text)
{
    // One byte per character: written in place, as large files go through here line by line.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* byte = out.data();
    for (QChar c : text)
        *byte++ = Cp1252Byte(c);
    return out;
}

bool FitsCp1252(QStringView text)
{
    // The test for 0x80 comes first because a "?" in the text is its own byte and must not count
    // as a failed conversion.
    for (QChar c : text) {
        if (c.unicode() >= 0x80 && Cp1252HighByte(c.unicode()) == '?')
            return false;
    }
    return true;
}

QString FromCp1252(const QByteArray& bytes)
{
    QString out;
    FromCp1252(bytes, out);
    return out;
}

void FromCp1252(QByteArrayView bytes, QString& out)
{
    // Written in place: the tables reader decodes field after field into the same string.
    out.resize(bytes.size());
    // Asking for data() after the resize also detaches the string, so a copy of it held elsewhere
    // keeps its content.
    char16_t* c = reinterpret_cast<char16_t*>(out.data());
    // Most fields are ASCII, the same in both code pages: widened without the table.
    if (QtPrivate::isAscii(QLatin1StringView(bytes))) {
        std::copy(bytes.begin(), bytes.end(), c);
        return;
    }
    // The cast to unsigned matters where char is signed: 0xE9 would be negative and miss the range
    // test. Here 0xE9 stays U+00E9, while 0x80 takes kHigh[0], U+20AC.
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *c++ = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    }
}

// Judges the failure by looking at the path again, from the widest cause to the narrowest: a
// missing folder also means a missing file, so it is tested first. detail only replaces the path
// in the message; the tests still use path.
void RaiseFileError(const QString& path, bool forWriting, const QString& detail)
{
    const QFileInfo info(path);
    const QString what = detail.isEmpty() ? path : detail;
    if (!info.absoluteDir().exists())
        Raise(kPathNotFound, ErrorText(kPathNotFound) + QStringLiteral(": ") + what);
    // A missing file is no reason for a failed write, which would have created it, so writing
    // falls through to the later cases.
    if (!forWriting && !info.exists())
        Raise(kFileNotFound, ErrorText(kFileNotFound) + QStringLiteral(": ") + what);
    if (info.isDir())
        Raise(kPathFileAccess, ErrorText(kPathFileAccess) + QStringLiteral(": ") + what);
    Raise(kPermissionDenied, ErrorText(kPermissionDenied) + QStringLiteral(": ") + what);
}

QByteArray ReadAnsiBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        RaiseFileError(path, false);
    QByteArray all = f.readAll();
    // readAll hands back what it got before an error, so without this test a file cut short would
    // pass as whole.
    if (f.error() != QFileDevice::NoError)
        Raise(kDeviceIO, ErrorText(kDeviceIO) + QStringLiteral(": ") + path);
    return all;
}

// Checks the path, opens it, checks the open descriptor again, then reads to the end while
// counting against limit. The size in the file's status is only a first guess for the buffer; the
// count of bytes read decides.
QByteArray ReadRegularFile(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    auto refuse = [&](int number, const QString& why) {
        Raise(number, ErrorText(number) + QStringLiteral(": ") + path + QStringLiteral(" (") + why + QLatin1Char(')'));
    };
    struct stat info {};
    // stat follows links, so it fails for a link whose target is gone; lstat looks at the link
    // itself and tells that case from a path that does not exist.
    if (::stat(name.constData(), &info) != 0) {
        struct stat link {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            refuse(kFileNotFound, QStringLiteral("a link to nothing"));
        RaiseFileError(path, false);
    }
    if (!S_ISREG(info.st_mode))
        refuse(kPathFileAccess, QStringLiteral("not a regular file"));
    // Non-blocking, so that a FIFO put in its place since the look above cannot hang the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        RaiseFileError(path, false);
    // Closes the descriptor on each way out of the function, including an error raised further
    // down.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may name another file by now, so the type and size that count are those of the
    // descriptor being read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refuse(kPathFileAccess, QStringLiteral("not a regular file"));
    if (info.st_size > limit)
        refuse(kPathFileAccess, QStringLiteral("larger than %1 bytes").arg(limit));
    // Starts at the reported size, which may be 0; the loop then grows the buffer to 4096 bytes
    // before its first read.
    QByteArray all(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // Only a read of 0 bytes ends the loop. A buffer filled exactly to the reported size is
    // therefore enlarged and read once more to learn whether the file goes on.
    while (true) {
        if (got == all.size()) {
            // The file may have grown since; read on, within the limit.
            if (got >= limit + 1)
                refuse(kPathFileAccess, QStringLiteral("larger than %1 bytes").arg(limit));
            // Doubles the room but stops at limit + 1. The one byte extra shows that a file is too
            // large: with a limit of 10 the buffer ends at 11, and an 11th byte leads to the
            // refusal.
            all.resize(std::min<qsizetype>(std::max<qsizetype>(got * 2, 4096), qsizetype(limit + 1)));
        }
        const ssize_t n = ::read(fd, all.data() + got, size_t(all.size() - got));
        // A signal interrupted the read before it took anything; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Raise(kDeviceIO, ErrorText(kDeviceIO) + QStringLiteral(": ") + path);
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        refuse(kPathFileAccess, QStringLiteral("larger than %1 bytes").arg(limit));
    // Drops the unused, uninitialized tail of the buffer.
    all.truncate(got);
    return all;
}

// Decodes each sequence by hand and stops at the first invalid one. Plain ASCII and empty input
// answer false, which costs nothing since both encodings read ASCII alike.
bool IsUtf8Text(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return true;
    bool beyondAscii = false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        char32_t code = 0;
        // The lead byte gives the number of bytes to follow and the top bits of the code. 0xC0 and
        // 0xC1 are left out because they could only begin overlong forms, and nothing above 0xF4
        // begins a valid code.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is invalid; this also keeps the loop below
        // inside the bytes.
        if (i + more >= size)
            return false;
        // Each following byte must be 10xxxxxx and adds six bits: for 0xC3 0xA9 the code goes from
        // 3 to (3 << 6) | 0x29, which is 0xE9.
        for (int k = 1; k <= more; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and codes beyond Unicode are not UTF-8.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        beyondAscii = true;
        i += more + 1;
    }
    return beyondAscii;
}

QByteArrayView WithoutUtf8Mark(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf8Mark) ? bytes.sliced(kUtf8Mark.size()) : bytes;
}

QStringList ReadAnsiLines(const QString& path)
{
    return SplitAnsiLines(ReadAnsiBytes(path));
}

// An end of line closes a line but does not open another: "a\r\nb\n" gives two lines, "\n\n" two
// empty ones, and empty input none.
QStringList SplitAnsiLines(const QByteArray& all)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = all.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && all[end] != '\n' && all[end] != '\r')
            ++end;
        lines.append(FromCp1252(all.mid(start, end - start)));
        // Steps over the CR so that the pair counts as one end; otherwise the LF would add an
        // empty line.
        if (end < size && all[end] == '\r' && end + 1 < size && all[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Sets exactly one of save_ and append_, and the other methods tell the mode by which one is set.
AnsiWriter::AnsiWriter(const QString& path, Mode mode) : path_(path)
{
    if (mode == Replace) {
        save_ = std::make_unique<QSaveFile>(path);
        if (!save_->open(QIODevice::WriteOnly))
            RaiseFileError(path, true);
    } else {
        append_ = std::make_unique<QFile>(path);
        if (!append_->open(QIODevice::WriteOnly | QIODevice::Append))
            RaiseFileError(path, true);
    }
}

// save_ is still set only when Close was not reached, for instance after an error in a write; the
// target file then stays as it was.
AnsiWriter::~AnsiWriter()
{
    if (save_)
        save_->cancelWriting();
}

void AnsiWriter::Write(const QString& text)
{
    WriteBytes(ToCp1252(text));
}

void AnsiWriter::WriteBytes(QByteArrayView bytes)
{
    // A short write counts as a failure. After Close neither file is set, so a further write
    // raises too.
    QIODevice* dev = save_ ? static_cast<QIODevice*>(save_.get()) : append_.get();
    if (!dev || dev->write(bytes.data(), bytes.size()) != bytes.size())
        Raise(kDiskFull, ErrorText(kDiskFull) + QStringLiteral(": ") + path_);
}

void AnsiWriter::WriteLine(const QString& line)
{
    Write(line + QStringLiteral("\r\n"));
}

void AnsiWriter::Close()
{
    // What the buffer took can still fail on its way to the disk, and committing does not look: a full
    // disk would leave the file cut short.
    if (save_) {
        // Flushing first makes a failed write visible while the replacement can still be
        // cancelled; commit is tried only after a good flush.
        const bool flushed = save_->flush();
        if (!flushed)
            save_->cancelWriting();
        const bool ok = flushed && save_->commit();
        // Reset before raising, so the destructor finds nothing to cancel and a second Close does
        // nothing.
        save_.reset();
        if (!flushed)
            Raise(kDiskFull, ErrorText(kDiskFull) + QStringLiteral(": ") + path_);
        if (!ok)
            RaiseFileError(path_, true);
    }
    if (append_) {
        const bool flushed = append_->flush();
        append_->close();
        append_.reset();
        if (!flushed)
            Raise(kDiskFull, ErrorText(kDiskFull) + QStringLiteral(": ") + path_);
    }
}

void WriteAnsiLines(const QString& path, const QStringList& lines)
{
    // If a line fails, Close is not reached and the old file remains.
    AnsiWriter w(path, AnsiWriter::Replace);
    for (const QString& l : lines)
        w.WriteLine(l);
    w.Close();
}

void AppendAnsiLines(const QString& path, const QStringList& lines)
{
    AnsiWriter w(path, AnsiWriter::Append);
    for (const QString& l : lines)
        w.WriteLine(l);
    w.Close();
}

} // namespace rt
