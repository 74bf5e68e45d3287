#pragma once

#include <memory>
#include <string>

#include "store/Sqlite.h"

// The store's file: opened, recognised as ours (or not), and made when new.
namespace tarnwick::store {

// The file is damaged, no database, another program's database, or ours with tables that are not
// as they must be. The message says which.
class NotAStore : public Error {
public:
    using Error::Error;
};

// A later version of the program made the store; this one leaves it alone.
class NewerStore : public Error {
public:
    using Error::Error;
};

// There is no store to read.
class MissingStore : public Error {
public:
    using Error::Error;
};

enum class StoreAccess {
    Run,  // writes: made when missing, checked through, its journal chosen for the folder
    Read, // reads and forgets: must exist, is used as it is
};

// Opens the store at path. network: the folder is on a network file system (a rollback journal
// instead of the write-ahead log). Other failures are raised as SqliteError.
std::unique_ptr<Database> openStoreFile(const std::string& path, StoreAccess access, bool network);

} // namespace tarnwick::store
