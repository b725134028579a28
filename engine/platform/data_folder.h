// The writable data folder's own persistence, where the file system alone does not keep it.
#pragma once

namespace engine {

// After a committed write into the data folder. In the browser the folder lives in memory over
// IndexedDB: this starts writing it back (the page's pocketduoSync; a write during a running one
// is carried by the next, started when that one ends). Nothing elsewhere: the write is on disk.
void DataFolderWritten();

}  // namespace engine
