// The user's own folder inside the shared temporary folder: made private,
// and refused when another user got to its name first.

#include "core/private_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/core/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The folder is made directly inside the given directory, named after the effective user ID, with
// only owner permissions. A second call returns the same path and keeps what the folder holds.
TEST(PrivateFolder, MadeOnceForTheUserAlone) {
    TempDir dir;
    const PrivateFolder first = preparePrivateFolder(dir.path());
    ASSERT_EQ(first.status, PrivateFolderStatus::Ready);
    EXPECT_EQ(first.path.parent_path(), dir.path());
    EXPECT_TRUE(fs::is_directory(first.path));
#ifndef _WIN32
    EXPECT_EQ(first.path.filename(), "pinzo-" + std::to_string(::geteuid()));
    // Masking with perms::all compares only the permission bits; owner_all is read, write and
    // execute for the owner only.
    EXPECT_EQ(fs::status(first.path).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
    test::writeBytes(first.path / "page.htm", "kept");
    const PrivateFolder again = preparePrivateFolder(dir.path());
    EXPECT_EQ(again.status, PrivateFolderStatus::Ready);
    EXPECT_EQ(again.path, first.path);
    EXPECT_EQ(test::readBytes(first.path / "page.htm"), "kept");

    // A parent directory that does not exist gives CannotCreate, and the call creates nothing.
    EXPECT_EQ(preparePrivateFolder(dir / "gone").status, PrivateFolderStatus::CannotCreate);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

#ifndef _WIN32
TEST(PrivateFolder, WhatAnotherUserPlantedIsRefusedAndLeftAlone) {
    enum Plant { LinkToFolder, LinkToFile, File, OpenFolder, ForeignFolder };
    const struct {
        Plant plant;
        PrivateFolderStatus status;
    } cases[] = {
        {LinkToFolder, PrivateFolderStatus::NotAFolder}, {LinkToFile, PrivateFolderStatus::NotAFolder},
        {File, PrivateFolderStatus::NotAFolder},         {OpenFolder, PrivateFolderStatus::OpenToOthers},
        {ForeignFolder, PrivateFolderStatus::OtherOwner},
    };
    // Each case plants something at the folder's name first. The status must name the refusal, the
    // path must still be reported, and neither the plant nor the file behind a link may change.
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directories(dir / "victim");
        test::writeBytes(dir / "victim" / "score.txt", "scores");
        const fs::path name = dir / ("pinzo-" + std::to_string(::geteuid()));
        switch (c.plant) {
        // Links to a folder and to a file are both NotAFolder, so the link is judged as a link and
        // not by its target.
        case LinkToFolder: fs::create_directory_symlink(dir / "victim", name); break;
        case LinkToFile: fs::create_symlink(dir / "victim" / "score.txt", name); break;
        case File: test::writeBytes(name, "planted"); break;
        case OpenFolder:
            fs::create_directory(name);
            // Permissions for others give OpenToOthers even though the owner matches.
            fs::permissions(name, fs::perms::owner_all | fs::perms::others_all);
            break;
        case ForeignFolder:
            fs::create_directory(name);
            ::chmod(name.c_str(), 0700);
            // Only root can give a folder away.
            if (::chown(name.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) continue;
            break;
        }
        // symlink_status does not follow links, so type and permissions are compared for the
        // planted entry itself.
        const auto before = fs::symlink_status(name);
        const PrivateFolder folder = preparePrivateFolder(dir.path());
        EXPECT_EQ(folder.status, c.status) << c.plant;
        EXPECT_EQ(folder.path, name);
        EXPECT_EQ(fs::symlink_status(name).type(), before.type()) << c.plant;
        EXPECT_EQ(fs::symlink_status(name).permissions(), before.permissions()) << c.plant;
        EXPECT_EQ(test::readBytes(dir / "victim" / "score.txt"), "scores");
    }
}
#endif

}  // namespace
}  // namespace pinzo
