#pragma once
// Small owning handles over the SQLite C API for the store's private sources.
// Only forward declarations here: <sqlite3.h> stays inside the .cpp files.
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const;
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

/// A failed call: the SQLite result code and a readable message.
struct Error {
    int code = 0;
    std::string message;
    explicit operator bool() const { return code != 0; }
};

Error errorOf(sqlite3* db, int code, std::string_view what);

/// Prepares one statement that is kept for the connection's lifetime.
Error prepare(sqlite3* db, std::string_view sql, Stmt& out);

/// Runs SQL without parameters and no interesting result rows.
Error exec(sqlite3* db, const char* sql);

/// Steps a prepared statement to completion, then resets it and clears its bindings.
Error run(sqlite3* db, sqlite3_stmt* stmt, std::string_view what);

/// Binds bytes as a BLOB (never NULL, even when empty). The bytes must outlive the step.
int bindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes);

} // namespace engine::sqlite
