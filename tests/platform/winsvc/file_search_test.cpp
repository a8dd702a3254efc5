// SPDX-License-Identifier: MIT
#include "platform/winsvc/file_search.h"
#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using testsupport::TempFolder;
using winsvc::TreeFileSearch;

// The superuser reads every folder through two capabilities; while this lives they are out of the
// thread's effective set, so the system refuses it what it refuses anyone.
class WithoutReadOverride
{
  public:
    WithoutReadOverride()
    {
        // The rest of header_ is zero, and pid 0 means the calling thread. Version 3 of the
        // interface uses two data structs, which is why saved_ has two elements.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        // On failure dropped_ stays false, so the destructor leaves the thread's capabilities
        // alone.
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits lie in the first struct. Only the
        // effective set is reduced: they stay permitted, which is what lets the destructor raise
        // them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadOverride()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    bool dropped() const { return dropped_; }

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Opening for writing is enough to create an empty file, and QFile closes it on leaving the
// function.
void MakeFile(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(TreeFileSearch, FindsFileDeepInTheTreeBelowTheDriveRoot)
{
    TempFolder root;
    MakeFile(root.File("a/b/c/SapLogon.exe"));
    MakeFile(root.File("a/b/notes.txt"));
    TreeFileSearch search(root.path());

    const QString found = root.File("a/b/c/SapLogon.exe");
    // The drive root stands for the configured folder. Names match without regard to case, but the
    // result keeps the spelling on disk.
    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("saplogon.exe")), found);
    EXPECT_EQ(search.Find(QStringLiteral("C:\\a\\b"), QStringLiteral("SAPLOGON.EXE")), found);
    // A start folder without a drive letter is used as it is.
    EXPECT_EQ(search.Find(root.path(), QStringLiteral("saplogon.exe")), found);
    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("setup.exe")), QString());
    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("c")), QString()) << "a folder is no file";
}

TEST(TreeFileSearch, MapsDriveRootsIntoTheConfiguredFolder)
{
    const TreeFileSearch search(QStringLiteral("/srv/drive/"));
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\", "/srv/drive"},
        {"c:", "/srv/drive"},
        {"C:/Program Files\\SAP\\", "/srv/drive/Program Files/SAP"},
        {"/opt/sap", "/opt/sap"},
    };
    for (const auto& [root, mapped] : cases)
        EXPECT_EQ(search.MapRoot(QString::fromUtf8(root)), QString::fromUtf8(mapped)) << root;
    // Without a configured folder the drive root is the user's home.
    EXPECT_EQ(TreeFileSearch().driveRoot(), QDir::homePath());
}

TEST(TreeFileSearch, SkipsAFolderItMayNotEnter)
{
    TempFolder root;
    // "locked" comes first in name order, so only the skip lets the search reach "open".
    MakeFile(root.File("locked/saplogon.exe"));
    MakeFile(root.File("open/sap/saplogon.exe"));
    const auto locked = std::filesystem::path(root.File("locked").toStdString());
    // The second argument decides which folders may be entered; returning false for one skips it
    // and everything below it.
    TreeFileSearch search(root.path(), [&](const std::filesystem::path& folder) { return folder != locked; });

    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("saplogon.exe")), root.File("open/sap/saplogon.exe"));
    // The rule holds for the start folder as well, not just for those found on the way.
    EXPECT_EQ(search.Find(QStringLiteral("c:\\locked"), QStringLiteral("saplogon.exe")), QString());
}

TEST(TreeFileSearch, SkipsAFolderTheSystemDoesNotLetItRead)
{
    TempFolder root;
    MakeFile(root.File("locked/saplogon.exe"));
    MakeFile(root.File("open/saplogon.exe"));
    const auto locked = std::filesystem::path(root.File("locked").toStdString());
    std::filesystem::permissions(locked, std::filesystem::perms::none);

    QString found;
    {
        // The guard lives only for this block, so the capabilities are back before the permissions
        // are restored.
        WithoutReadOverride asAnyone;
        // A superuser who kept the capabilities could read the locked folder, and the test would
        // prove nothing. For an ordinary user the permissions alone are enough.
        ASSERT_TRUE(geteuid() != 0 || asAnyone.dropped());
        found = TreeFileSearch(root.path()).Find(QStringLiteral("c:\\"), QStringLiteral("saplogon.exe"));
    }
    // Restored before the result is checked, so that the temporary folder can be read and deleted
    // again.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(found, root.File("open/saplogon.exe"));
}

TEST(TreeFileSearch, DoesNotFollowLinks)
{
    TempFolder root;
    TempFolder outside;
    MakeFile(root.File("tree/readme.txt"));
    MakeFile(outside.File("saplogon.exe"));
    // This link points back to an ancestor of its own folder, so following it would lead round in
    // a circle. The other leads to the only saplogon.exe, so finding that file would show that a
    // link was followed.
    std::filesystem::create_directory_symlink(root.path().toStdString(), root.File("tree/loop").toStdString());
    std::filesystem::create_directory_symlink(outside.path().toStdString(), root.File("tree/elsewhere").toStdString());

    TreeFileSearch search(root.path());
    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("saplogon.exe")), QString());
    // Finding the plain file next to the links shows that their folder was searched at all.
    EXPECT_EQ(search.Find(QStringLiteral("c:\\"), QStringLiteral("readme.txt")), root.File("tree/readme.txt"));
}

} // namespace
