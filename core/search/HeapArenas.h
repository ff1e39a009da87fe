#pragma once

namespace pic {

// Called once at a program's entry, before any worker starts. Each thread
// that allocates gets a heap arena of glibc's, and the room one large text
// took stays in its arena once freed, so a search's memory grew with its
// workers (32 workers over files of 600 KB values: 24 MB against one
// thread's 5.3). Four arenas keep it near one thread's with no cost in
// speed the benchmarks show. Elsewhere it does nothing.
void ShareHeapArenas();

} // namespace pic
