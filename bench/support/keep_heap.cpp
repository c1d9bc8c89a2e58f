// Linked into the Google Benchmark programs only. Pictures are a megabyte or more, so by
// default the C library hands their memory back to the system when they are freed and takes
// it again, page fault by page fault, at the next load; how often depends on the order of the
// allocations rather than on the work, and one side of a comparison can pay it where the
// other does not. The figures and their floors are measured with the heap kept instead.
#include <malloc.h>

namespace {

const bool kHeapKept = [] {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  return true;
}();

}  // namespace
