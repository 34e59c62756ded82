#pragma once
// A folder of the user's own inside a folder every user shares (the system's
// temporary folder), for files handed to other programs. Another user can
// plant a link or a file of a guessed name in the shared folder; nothing of
// theirs inside a folder only we can enter.

#include <filesystem>

namespace pinzo {

enum class PrivateFolderStatus {
    Ready,
    CannotCreate,  // the shared folder is missing or takes no new folder
    NotAFolder,    // the name holds a link or a file
    OtherOwner,    // someone else made it first
    OpenToOthers,  // ours, but others may enter it or write into it
};

struct PrivateFolder {
    std::filesystem::path path;
    PrivateFolderStatus status = PrivateFolderStatus::CannotCreate;
};

// Creates the user's folder in shared (only the user may enter it) or
// checks the one there. It is never taken over or changed when it is not
// as it must be: the status names the fault.
PrivateFolder preparePrivateFolder(const std::filesystem::path& shared);

}  // namespace pinzo
