#pragma once

#include "base/status.h"

#include <string>

namespace vnk::base {

// Moves a file or folder to the user's trash ($XDG_DATA_HOME/Trash/files and info/NAME.trashinfo, laid out
// as freedesktop.org desktops share it, so a file manager can restore it). On failure nothing has moved.
//
// The entry's .trashinfo is made first, exclusively, under the first free name
// (NAME, NAME.2, NAME.3...), then the entry is renamed into files/ under that
// name; a link is trashed as the link. An entry on another file system than
// the home trash goes to that file system's own trash at its top folder:
// .Trash/UID when the administrator made .Trash (a sticky folder, no link),
// else .Trash-UID, made when missing; nothing is ever copied. `trashedName`
// gets the name under files/.
Status moveToTrash(const std::string& path, std::string* trashedName = nullptr);

// As moveToTrash, with `originalPath` recorded as where the entry came from:
// for one moved aside a moment before (a replaced theme), so a restore puts it
// back where the user had it. Both lie on one file system.
Status moveToTrashFrom(const std::string& path, const std::string& originalPath, std::string* trashedName = nullptr);

// For tests: from now on every entry under `folder` counts as lying on a file
// system of its own whose top folder is `folder`; an empty text ends that.
void treatAsOwnFileSystemForTests(const std::string& folder);

}  // namespace vnk::base
