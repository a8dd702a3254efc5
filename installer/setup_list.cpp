// SPDX-License-Identifier: MIT
#include "installer/setup_list.h"

#include "platform/runtime/ansi_file.h"

namespace installer
{

// Builds the lines of setup.lst in memory and hands them to the ANSI writer in one go.
// WriteSetupListFile asks SetupListLines for the complete list, and SetupListLines calls both
// title functions, so a changed title reaches the list without a second edit. The one part that
// varies is the end of the [Setup1 Files] section, which depends on whether SAP's front end was
// found. Nothing is kept between calls: the same flag gives the same lines.
QString ShortTitle()
{
    return QStringLiteral("Vek - SAP PS Planning");
}

QString FullTitle()
{
    return QStringLiteral("Vek - Project Planning for SAP R/3 Project System");
}

// The result has 40 lines when the front end was found and 45 when it was not. [Setup1 Files] has
// to stay the last section of the fixed part, because the entries added afterwards go to the end
// of the list and so belong to whichever section stands there.
QStringList SetupListLines(bool sapFrontEndFound)
{
    QStringList lines = {
        QStringLiteral("[Bootstrap]"),
        QStringLiteral("SetupTitle=Install"),
        QStringLiteral("SetupText=Copying Files, please stand by."),
        QStringLiteral("CabFile=VEK.CAB"),
        QStringLiteral("Spawn = Setup1.exe"),
        QStringLiteral("Uninstal = st6unst.exe"),
        QStringLiteral("TmpDir = msftqws.pdw"),
        QStringLiteral("Cabs = 1"),
        QString(),
        QStringLiteral("[Bootstrap Files]"),
        QStringLiteral("File1=@VB6STKIT.DLL,$(WinSysPathSysFile),,,3/26/99 3:00:00 AM,101888,6.0.84.50"),
        QString(),
        QStringLiteral("[IconGroups]"),
        QStringLiteral("Group0=$(Programs)"),
        QStringLiteral("PrivateGroup0 = True"),
        QStringLiteral("Parent0="),
        QString(),
        QStringLiteral("[$(Programs)]"),
        QStringLiteral("Icon1 = \"Vek.exe\""),
        QStringLiteral("Title1=") + ShortTitle(),
        QStringLiteral("StartIn1=$(AppPath)"),
        QString(),
        QStringLiteral("[Setup]"),
        QStringLiteral("Title=") + FullTitle(),
        QStringLiteral("DefaultDir=$(ProgramFiles)\\Vek"),
        QStringLiteral("AppExe = Vek.exe"),
        QStringLiteral("AppToUninstall = Vek.exe"),
        QString(),
        QStringLiteral("[Setup1 Files]"),
        QStringLiteral("File1=@Project.csv,$(AppPath),,,3/17/03 2:48:10 AM,2,0.0.0.0"),
        QStringLiteral("File2=@Vek.mpp,$(AppPath),,,9/02/04 11:07:37 AM,108032,0.0.0.0"),
        QStringLiteral("File3=@Vek.ini,$(AppPath),,,9/02/04 3:47:32 AM,74,0.0.0.0"),
        QStringLiteral("File4=@ErroMsgTable.txt,$(AppPath),,,3/17/03 2:47:00 AM,0,0.0.0.0"),
        QStringLiteral("File5=@dev_rfc.trc,$(AppPath),,,11/11/02 11:50:02 PM,0,0.0.0.0"),
        QStringLiteral(
            "File6=@MSCOMCTL.OCX,$(WinSysPath),$(DLLSelfRegister),$(Shared),6/6/02 2:12:59 PM,1077344,6.1.95.45"),
        QStringLiteral(
            "File7=@mschrt20.ocx,$(WinSysPath),$(DLLSelfRegister),$(Shared),4/5/01 2:43:20 PM,1009336,6.0.88.4"),
        QStringLiteral(
            "File8=@TABCTL32.OCX,$(WinSysPath),$(DLLSelfRegister),$(Shared),12/6/00 12:00:00 AM,209608,6.0.90.43"),
        QStringLiteral(
            "File9=@COMDLG32.OCX,$(WinSysPath),$(DLLSelfRegister),$(Shared),6/24/01 9:32:30 PM,140288,6.0.84.18"),
        QStringLiteral("File10=@Vek.chm,$(AppPath),,,9/08/04 6:28:03 PM,1293978,0.0.0.0"),
    };
    // The file numbers of the section run on without a gap. The fixed part ends at File10, so the
    // program gets File11 unless SAP's files take that number first.
    QString programKey = QStringLiteral("File11");
    if (!sapFrontEndFound) {
        // The five SAP files take File11 to File15. A literal split over two source lines is
        // joined by the language and stays one line of the list.
        lines << QStringLiteral("File11=@wdtlog.ocx,$(AppPath)\\Shared,$(DLLSelfRegister),$(Shared),3/27/02 10:33:04 "
                                "AM,266240,6100.3.19.33")
              << QStringLiteral("File12=@wdtfuncs.ocx,$(AppPath)\\Shared,$(DLLSelfRegister),$(Shared),7/9/01 9:35:20 "
                                "AM,241664,6100.1.0.3")
              << QStringLiteral("File13=@WDTAOCX.OCX,$(AppPath)\\Shared,$(DLLSelfRegister),$(Shared),7/9/01 9:35:20 "
                                "AM,299008,6100.1.0.9")
              << QStringLiteral("File14=@wdobapi.ocx,$(AppPath)\\Shared,$(DLLSelfRegister),$(Shared),3/27/02 10:33:04 "
                                "AM,299008,6100.3.19.5")
              << QStringLiteral("File15=@librfc32.dll,$(AppPath)\\Shared,$(DLLSelfRegister),$(Shared),7/15/99 6:37:06 "
                                "PM,1699644,4610.5.0.2566");
        // The next free number after SAP's File15.
        programKey = QStringLiteral("File16");
    }
    // The program's own entry closes the list in both cases. Another file in the fixed part would
    // move both program keys and SAP's five numbers up by one.
    lines << programKey + QStringLiteral("=@Vek.exe,$(AppPath),,,9/08/04 2:12:27 PM,1658880,0.3.0.80");
    return lines;
}

// The list is complete before the writer is called, so an error while building it leaves the file
// at path untouched.
void WriteSetupListFile(const QString& path, bool sapFrontEndFound)
{
    rt::WriteAnsiLines(path, SetupListLines(sapFrontEndFound));
}

} // namespace installer
