/*
 * Replaces the C allocation functions process-wide, forwarding each to glibc's __libc_ entry point
 * while counting usable bytes in use and their high-water mark. Every allocating path goes through
 * added, which adds the block's usable size and raises the peak. free and realloc subtract the old
 * block's size. HeapPeak::reset rebases peak and base to the current count, so sinceReset reports
 * only the rise above that level.
 */
#include "heap_peak.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

// glibc's own entry points, which the replacements below wrap.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// The one piece of global state in the benchmark: an allocator hook has
// nowhere else to keep its count.
std::atomic<qint64> inUse{0};
std::atomic<qint64> peak{0};
std::atomic<qint64> base{0};

void added(void* pointer)
{
    if (!pointer)
        return;
    const auto size = static_cast<qint64>(malloc_usable_size(pointer));
    const qint64 now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    qint64 high = peak.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads high on failure, so the loop ends once the peak is at least
    // now, whether this thread or another set it.
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
}

void removed(void* pointer)
{
    if (pointer)
        inUse.fetch_sub(static_cast<qint64>(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

void* aligned(size_t alignment, size_t size)
{
    void* pointer = __libc_memalign(alignment, size);
    added(pointer);
    return pointer;
}

} // namespace

void HeapPeak::reset()
{
    const qint64 now = inUse.load(std::memory_order_relaxed);
    base.store(now, std::memory_order_relaxed);
    peak.store(now, std::memory_order_relaxed);
}

qint64 HeapPeak::sinceReset()
{
    return peak.load(std::memory_order_relaxed) - base.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(size_t size) noexcept
{
    void* pointer = __libc_malloc(size);
    added(pointer);
    return pointer;
}

void free(void* pointer) noexcept
{
    removed(pointer);
    __libc_free(pointer);
}

void* calloc(size_t count, size_t size) noexcept
{
    void* pointer = __libc_calloc(count, size);
    added(pointer);
    return pointer;
}

void* realloc(void* pointer, size_t size) noexcept
{
    // Read before the call, since a moved block's old size can no longer be asked for; with size 0
    // a null result falls through, so the old bytes are still subtracted.
    const auto before = static_cast<qint64>(pointer ? malloc_usable_size(pointer) : 0);
    void* moved = __libc_realloc(pointer, size);
    // A failed growth leaves the old block where it was.
    if (!moved && size != 0)
        return nullptr;
    inUse.fetch_sub(before, std::memory_order_relaxed);
    added(moved);
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept
{
    return aligned(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return aligned(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept
{
    void* pointer = aligned(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void* valloc(size_t size) noexcept
{
    return aligned(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(size_t size) noexcept
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192 and 0 stays 0.
    return aligned(page, (size + page - 1) / page * page);
}

} // extern "C"
