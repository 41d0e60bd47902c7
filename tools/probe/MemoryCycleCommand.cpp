#include "tools/probe/MemoryCycleCommand.h"

#include "tools/probe/PluginCommands.h"

#include "plugin_api/ProfilePlugin.h"
#include "tools/probe/ProbeSupport.h"

#include <QFile>

#include <cstdio>

#ifdef TALLISKER_MIMALLOC
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

namespace {

// Resident memory of the process in kB, as /proc/self/status counts it.
long long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct ST_HEAP {
    long long inUse = 0;    // bytes in live blocks
    long long held = 0;     // bytes the allocator holds from the system
};

#ifdef TALLISKER_MIMALLOC
bool CountBlock(const mi_heap_t*, const mi_heap_area_t*, void* pBlock, size_t size, void* pTotal)
{
    if (pBlock)
        *static_cast<long long*>(pTotal) += static_cast<long long>(size);
    return true;
}

// mimalloc: the blocks alive in this thread's heap (the probe allocates on
// no other thread), and the memory it has committed.
ST_HEAP Heap()
{
    ST_HEAP heap;
    mi_heap_visit_blocks(mi_heap_get_default(), true, &CountBlock, &heap.inUse);
    size_t elapsed = 0, user = 0, system = 0, rss = 0, peakRss = 0, commit = 0, peakCommit = 0, faults = 0;
    mi_process_info(&elapsed, &user, &system, &rss, &peakRss, &commit, &peakCommit, &faults);
    heap.held = static_cast<long long>(commit);
    return heap;
}

const char* AllocatorName()
{
    static char name[32];
    std::snprintf(name, sizeof(name), "mimalloc %d", mi_version());
    return name;
}
#else
// glibc: the blocks in use of every arena, and what the arenas hold.
ST_HEAP Heap()
{
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<long long>(info.uordblks + info.hblkhd),
            static_cast<long long>(info.arena + info.hblkhd)};
}

const char* AllocatorName()
{
    return "glibc malloc";
}
#endif

void PrintLine(const char* what, int cycle, const ST_HEAP& heap)
{
    std::printf("%s=%d resident_kb=%lld in_use_kb=%lld held_kb=%lld\n", what, cycle, ResidentKb(),
                heap.inUse / 1024, heap.held / 1024);
    std::fflush(stdout);
}

}  // namespace

int RunMemoryCycleCommand(const QStringList& args)
{
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--cycles")))
        return -1;
    bool ok = true;
    const int cycles = args.size() == 4 ? args[3].toInt(&ok) : 10;
    if (!ok || cycles < 1)
        return -1;
    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    ChooseProfileType(service, QString());
    service.GetFileExtensions();
    service.GetFormatPlugin();
    std::printf("allocator=%s\n", AllocatorName());
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        PrintLine("open", cycle, Heap());
        // As the window opens a file, exports it and closes it.
        service.m_pProfile = OpenAsTheWindowDoes(service, args[0]).release();
        CProbeRoadSteps steps(args[1]);
        ST_PROFILE_FILE_ROAD_REQUEST request;
        request.nMode = ROAD_EXPORT;
        request.bCheck = false;
        ST_PROFILE_FILE_ROAD_RESULT result;
        DriveProbeRoad(service, *service.m_pProfile, request, steps, result);
        service.CloseProfile();
        PrintLine("closed", cycle, Heap());
    }
    return 0;
}
