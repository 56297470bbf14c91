#include "platform/render/picture_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace render {

void KeepPictureMemory() {
#if defined(__GLIBC__)
    static const bool done = [] {
        // Fixed values also stop glibc's own adjustment, which moves both with every large free.
        mallopt(M_MMAP_THRESHOLD, int(kKeptPictureBytes));
        mallopt(M_TRIM_THRESHOLD, int(kKeptPictureBytes));
        // And a trim keeps that much: a scene switch frees one screen's pictures just before the
        // next screen's are made.
        mallopt(M_TOP_PAD, int(kKeptPictureBytes));
        return true;
    }();
    (void)done;
#endif
}

}  // namespace render
