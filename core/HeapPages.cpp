#include "core/HeapPages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace lumerak {

void serveHeapInLargePages(char **argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    // Started again already (or by a parent that was): never loop.
    static const char marker[] = "LUMERAK_HEAP_SET";
    if (std::getenv(marker) || !argv || !argv[0])
        return;
    // Under a memory checker the program runs as it is started.
    if (const char *preload = std::getenv("LD_PRELOAD"); preload && std::strstr(preload, "vgpreload"))
        return;
    setenv(marker, "1", 1);
    const char *current = std::getenv("GLIBC_TUNABLES");
    const bool had = current != nullptr;
    const std::string before = had ? current : "";
    std::string tunables = before;
    // A setting the user made stands.
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos)
        return;
    if (!tunables.empty())
        tunables += ':';
    tunables += "glibc.malloc.hugetlb=1";
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    // By its own path, so that the process keeps its name.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        execv(self, argv);
    }
    // Not started again: go on as we are, with the default heap.
    if (had)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

} // namespace lumerak
