/*
 * Opens the SQLite store at a path; browser builds wrap it so that web::persistFiles runs after
 * saves.
 */
#include "engine/platform/device_save.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/browser_storage.h"
#include "engine/save/notifying_store.h"
#endif

namespace engine {

std::unique_ptr<PreferenceStore> openDeviceSave(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    return notifyAfterSaves(openSqliteStore(path), &web::persistFiles);
#else
    return openSqliteStore(path);
#endif
}

} // namespace engine
