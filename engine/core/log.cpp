/*
 * Filters lines by level and passes the rest to one replaceable sink, under a lock. Level and sink
 * are atomics, so they can be changed while other threads log.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::atomic<Level> g_level = Level::Info;

void stderrSink(Level lvl, std::string_view line) {
    const char* tag = "";
    switch (lvl) {
    case Level::Debug: tag = "debug: "; break;
    case Level::Info: tag = ""; break;
    case Level::Warning: tag = "warning: "; break;
    case Level::Error: tag = "error: "; break;
    }
    // Printed by length, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

std::atomic<Sink> g_sink = &stderrSink;
// Lines come from the save's writer thread too; one at a time, never interleaved.
std::mutex g_writeMutex;
} // namespace

void setLevel(Level lvl) { g_level = lvl; }
Level level() { return g_level; }
void setSink(Sink sink) { g_sink = sink ? sink : &stderrSink; }
void resetSink() { g_sink = &stderrSink; }
void write(Level lvl, std::string_view line) {
    if (lvl < g_level) return;
    // The mutex is not recursive, so a sink must not log.
    std::lock_guard lock(g_writeMutex);
    g_sink.load()(lvl, line);
}

} // namespace engine::log
