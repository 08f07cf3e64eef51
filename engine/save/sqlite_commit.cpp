/*
 * Turns one change set into one SQLite transaction, using statements prepared once and reused for
 * every commit. The rows and the number of the save they belong to go in together, so a rollback
 * takes back both and the caller can retry the same set. Preparation has to succeed before the
 * first commit, and on a connection whose tables already exist.
 */
#include "engine/save/sqlite_commit.h"

#include "engine/save/sqlite_save_file.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine::sqlite {

Error Committer::prepare(sqlite3* db) {
    db_ = db;
    const std::pair<std::string_view, Stmt*> statements[] = {
        {"BEGIN IMMEDIATE", &begin_},   {"COMMIT", &commit_},   {"ROLLBACK", &rollback_},
        {kUpsertSql, &upsert_},         {kDeleteSql, &delete_}, {kDeleteAllSql, &deleteAll_},
        {kSetAppliedSql, &setApplied_},
    };
    for (const auto& [sql, stmt] : statements) {
        if (Error err = sqlite::prepare(db, sql, *stmt)) return err;
    }
    return {};
}

Error Committer::writeRows(const ChangeSet& changes, std::uint64_t seq, SqliteSaveReport& report,
                           const std::function<void(std::size_t)>& afterStatement) {
    std::size_t statements = 0;
    auto done = [&] {
        if (afterStatement) afterStatement(++statements);
    };
    // The wipe goes first; run after the upserts, it would delete the rows just written.
    if (changes.clearAll) {
        if (Error err = run(db_, deleteAll_.get(), "delete all")) return err;
        report.clearedAll = true;
        done();
    }
    for (const auto& [key, value] : changes.changes) {
        if (value) {
            sqlite3_stmt* stmt = upsert_.get();
            if (bindBytes(stmt, 1, key) != SQLITE_OK || bindValue(stmt, 2, *value) != SQLITE_OK) {
                // The key is bound without a copy, so a failed bind must not leave the statement
                // pointing into the change set.
                sqlite3_clear_bindings(stmt);
                return errorOf(db_, sqlite3_errcode(db_), "bind");
            }
            if (Error err = run(db_, stmt, "write")) return err;
            ++report.upserts;
        } else if (!changes.clearAll) {
            // After a delete-all the row is already gone.
            sqlite3_stmt* stmt = delete_.get();
            if (bindBytes(stmt, 1, key) != SQLITE_OK) {
                return errorOf(db_, sqlite3_errcode(db_), "bind");
            }
            if (Error err = run(db_, stmt, "delete")) return err;
            // Counts statements, not rows: deleting an absent key still adds one here but nothing
            // to rowsChanged.
            ++report.deletes;
        } else {
            continue;
        }
        done();
    }
    sqlite3_bind_int64(setApplied_.get(), 1, static_cast<sqlite3_int64>(seq));
    return run(db_, setApplied_.get(), "meta");
}

Error Committer::commit(const ChangeSet& changes, std::uint64_t seq, SqliteSaveReport& report,
                        const std::function<void(std::size_t)>& afterStatement) {
    // SQLite's total runs for the connection's whole life, so only the difference belongs to this
    // commit. Three deletes with one key absent raise it by 3, meta row included, giving
    // rowsChanged 2.
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db_);
    report = SqliteSaveReport{};
    report.seq = seq;
    Error err = run(db_, begin_.get(), "begin");
    if (!err) err = writeRows(changes, seq, report, afterStatement);
    if (!err) err = run(db_, commit_.get(), "commit");
    if (err) {
        // A failed COMMIT may already have rolled back; only roll back an open transaction.
        if (!sqlite3_get_autocommit(db_)) run(db_, rollback_.get(), "rollback");
        return err;
    }
    // Less the one meta row every commit updates.
    report.rowsChanged = sqlite3_total_changes64(db_) - changesBefore - 1;
    return {};
}

Error Committer::checkpoint() {
    int logFrames = 0, done = 0;
    // Cannot succeed inside an open write transaction, which is why a failed commit rolls back
    // before returning.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &done);
    if (rc != SQLITE_OK) return errorOf(db_, rc, "checkpoint");
    return {};
}

} // namespace engine::sqlite
