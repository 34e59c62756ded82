/*
 * Makes or checks a per-user folder inside a shared folder. On Windows a plain pinzo folder is
 * created and only checked to be a real folder. Elsewhere the name carries the effective user id
 * and the folder is made with mode 0700. An existing one is accepted only when lstat shows a
 * directory owned by this user with no group or other permission bits. The first failed check sets
 * the status, and the path is returned either way.
 */
#include "core/private_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pinzo {

namespace fs = std::filesystem;

#ifdef _WIN32

// The temporary folder of Windows is the user's own already.
PrivateFolder preparePrivateFolder(const fs::path& shared) {
    PrivateFolder folder{shared / "pinzo", PrivateFolderStatus::Ready};
    std::error_code ec;
    // An existing folder makes this fail; the error is not kept, since the status read below
    // decides.
    fs::create_directory(folder.path, ec);
    // symlink_status does not follow links, so a link bearing the folder's name is reported as not
    // a folder.
    const fs::file_status st = fs::symlink_status(folder.path, ec);
    if (ec || !fs::exists(st))
        folder.status = PrivateFolderStatus::CannotCreate;
    else if (!fs::is_directory(st))
        folder.status = PrivateFolderStatus::NotAFolder;
    return folder;
}

#else

PrivateFolder preparePrivateFolder(const fs::path& shared) {
    const uid_t me = ::geteuid();
    PrivateFolder folder{shared / ("pinzo-" + std::to_string(me)), PrivateFolderStatus::Ready};
    if (::mkdir(folder.path.c_str(), 0700) == 0) {
        // The umask may have left us less than we need.
        ::chmod(folder.path.c_str(), 0700);
        return folder;
    }
    struct stat st {};
    // errno is read straight after mkdir; only EEXIST leads to the checks, and any other failure
    // means there is no folder.
    if (errno != EEXIST || ::lstat(folder.path.c_str(), &st) != 0) {
        folder.status = PrivateFolderStatus::CannotCreate;
    } else if (!S_ISDIR(st.st_mode)) {
        folder.status = PrivateFolderStatus::NotAFolder;
    } else if (st.st_uid != me) {
        folder.status = PrivateFolderStatus::OtherOwner;
    } else if ((st.st_mode & 077) != 0) {
        folder.status = PrivateFolderStatus::OpenToOthers;
    }
    return folder;
}

#endif

}  // namespace pinzo
