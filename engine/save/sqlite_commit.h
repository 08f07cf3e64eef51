#pragma once
// Writing one change set into the save database: the prepared statements and the
// transaction that holds the rows and the change-log position together.
#include "engine/save/change_set.h"
#include "engine/save/sqlite_db.h"
#include "engine/save/sqlite_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::sqlite {

class Committer {
public:
    /// Prepares the statements on `db`, which must outlive this object.
    Error prepare(sqlite3* db);

    /// Writes `changes` and marks change-log record `seq` as held, all or nothing.
    Error commit(const ChangeSet& changes, std::uint64_t seq, SqliteSaveReport& report,
                 const std::function<void(std::size_t)>& afterStatement);

    /// Folds the WAL back into the file and truncates it (after a failure, to give
    /// the disk back). Returns the failure, if any; nothing depends on it.
    Error checkpoint();

private:
    Error writeRows(const ChangeSet& changes, std::uint64_t seq, SqliteSaveReport& report,
                    const std::function<void(std::size_t)>& afterStatement);

    sqlite3* db_ = nullptr;
    Stmt begin_, commit_, rollback_, upsert_, delete_, deleteAll_, setApplied_;
};

} // namespace engine::sqlite
