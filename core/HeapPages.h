// How the program's heap is served. On this kind of machine a report of some
// thousand pages spends more time on page faults of fresh heap memory than on
// its own work: the C library hands out heap memory a 4 KB page at a time.
// Served in 2 MB pages instead (the C library's own "hugetlb" setting, which
// it reads only when a program starts), a month's stock card reaches the
// preview in less than half the time.
#pragma once

namespace lumerak {

// Called first thing in main(), before anything else runs: when the setting
// is not yet on, the program starts itself again with it (same arguments,
// same environment plus the setting); returns when it is on, or when starting
// again is not possible (the program then runs with the default heap).
void serveHeapInLargePages(char **argv);

} // namespace lumerak
