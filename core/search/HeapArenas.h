#pragma once

namespace pic {

// Called once at a program's entry, before any worker starts, so that a
// search on its workers holds what it holds on one thread. Under glibc each
// thread that allocates gets a heap arena, and the room a large text took
// stays in its arena once freed; the threshold past which a block is mapped
// on its own (and so given back when freed) also rises with each large
// block freed. Four arenas, and blocks of 1 MiB and more always mapped,
// keep a search near one thread's memory (over 300 files of 600 KB values,
// 8 and 32 workers: 9.2 and 9.3 MB against one thread's 5.9, where they
// took 50 and 180 MB), at no cost in speed the benchmarks show. Elsewhere
// it does nothing.
void ShareHeapArenas();

} // namespace pic
