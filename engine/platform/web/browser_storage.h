#pragma once
// The page's lasting storage. A page's files live in memory; the save's folder is
// mounted on the browser's IndexedDB by the page before the game starts (and read
// back in then), and copied out again after every save and when the page is hidden.
namespace engine::web {

/// Copies the page's saved files into the browser's storage. Asynchronous: a copy
/// asked for while one runs follows it. The page script does the copying.
void persistFiles();

} // namespace engine::web
