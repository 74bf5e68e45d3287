#pragma once

#include <string>

// Where the results store lives and what is done with a damaged one.
namespace tarnwick::store {

// folder + "/tarnwick-results.sqlite" (folder with or without its trailing '/').
std::string storePathIn(const std::string& folder);

// Whether folder lies on a network file system (NFS, SMB, CephFS, a FUSE mount such as GlusterFS),
// where SQLite's write-ahead log cannot share its index between machines.
bool onNetworkFileSystem(const std::string& folder);

// Renames the file at path, and the journal files SQLite keeps beside it, to a name that no file
// has yet: path + ".damaged-" + the time (UTC) and, where needed, a number. Returns the new path.
// Nothing is ever replaced. Raises tarnwick::SystemError when the file cannot be renamed.
std::string setAside(const std::string& path);

} // namespace tarnwick::store
