#include "engine/save/sqlite_db.h"

#include <sqlite3.h>

namespace engine::sqlite {

void DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

Error errorOf(sqlite3* db, int code, std::string_view what) {
    std::string message(what);
    message += ": ";
    // errmsg describes the last failure on the connection; errstr is the fallback
    // when there is no connection (or it has moved on).
    message +=
        (db && sqlite3_extended_errcode(db) == code) ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    message += " (code " + std::to_string(code) + ")";
    return Error{code, std::move(message)};
}

Error prepare(sqlite3* db, std::string_view sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) return errorOf(db, rc, "preparing statement");
    return {};
}

Error exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return errorOf(db, rc, sql);
    return {};
}

Error run(sqlite3* db, sqlite3_stmt* stmt, std::string_view what) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    Error err;
    if (rc != SQLITE_DONE) err = errorOf(db, sqlite3_extended_errcode(db), what);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return err;
}

int bindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes) {
    // A null data pointer would bind SQL NULL instead of an empty BLOB.
    static const char kEmpty = 0;
    const char* data = bytes.empty() ? &kEmpty : bytes.data();
    return sqlite3_bind_blob64(stmt, index, data, bytes.size(), SQLITE_STATIC);
}

} // namespace engine::sqlite
