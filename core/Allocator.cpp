// How the program's heap gives memory back to the system.
//
// The embedded database opens a savepoint for every posting step and lets it
// go a moment later; what it allocates for it sits at the top of the heap.
// With the C library's defaults every release hands that memory back to the
// system and the next step faults it in again, which cost a batch run about a
// third of its time. The heap keeps up to a few tens of megabytes it has used
// instead. Set once when the program loads, before any database is opened.
#include <malloc.h>

namespace lumerak {
namespace {

struct KeepFreedMemory {
    KeepFreedMemory()
    {
#if defined(__GLIBC__)
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TOP_PAD, 4 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
    }
};

const KeepFreedMemory keepFreedMemory;

} // namespace
} // namespace lumerak
