// jemalloc reads its options from this symbol at start-up (MALLOC_CONF in the
// environment still overrides them). Huge pages for the heap and for the
// allocator's own bookkeeping: a large database then loads with a few hundred
// page faults instead of a hundred thousand.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
