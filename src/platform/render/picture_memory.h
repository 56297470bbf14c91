#pragma once
// Where the memory of pictures comes from.
//
// A sprite's pixels are one large block (an outfit's tops and skirts are 0.8 MB each). glibc's
// malloc hands a freed block that large, or a freed stretch at the top of its heap, back to the
// kernel, so the next picture of that size is faulted in again page by page: loading a worn outfit
// cold took six to eight times its decode, most of it in page faults. Kept for reuse instead, a
// freed picture's memory is the next picture's, at the cost of holding up to kKeptPictureBytes
// that nothing uses between loads.
#include <cstddef>

namespace render {

// Blocks up to this size come from the heap, and up to this much freed heap is kept.
inline constexpr std::size_t kKeptPictureBytes = std::size_t(16) << 20;

// Once per process, before the first picture is made (Graphics does it); a no-op where the C
// library offers no such setting.
void KeepPictureMemory();

}  // namespace render
