#include "platform/engine/worker_placement.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

int CurrentCore() { return sched_getcpu(); }

void KeepOffTheFrame(int frameCore) {
    // A nice value is per thread on Linux: this one alone yields to the frame.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (frameCore < 0 || frameCore >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    if (!CPU_ISSET(frameCore, &allowed)) return;
    if (CPU_COUNT(&allowed) < 2) {
        // The frame's core is the only one: the worker runs only when the frame loop has nothing
        // to run (between paced frames), not for a share of the frame's own time.
        const sched_param idle{};
        sched_setscheduler(0, SCHED_IDLE, &idle);
        return;
    }
    CPU_CLR(frameCore, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

#else

int CurrentCore() { return -1; }
void KeepOffTheFrame(int) {}

#endif

}  // namespace engine
