// Preloaded into a game under test, counts the frames it presents through SDL (SDL 2's
// SDL_GL_SwapWindow or SDL 1.2's SDL_GL_SwapBuffers), so two games built on either can be
// compared per frame drawn. The count is a 64-bit number at the start of the file named by
// SWAP_COUNT_FILE, kept in a shared mapping: reading it costs the game nothing.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t>* openCounter()
{
    const char* path = std::getenv("SWAP_COUNT_FILE");
    if (!path)
        return nullptr;
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return nullptr;
    void* map = MAP_FAILED;
    if (ftruncate(fd, sizeof(std::uint64_t)) == 0)
        map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(map);
}

void countFrame()
{
    static std::atomic<std::uint64_t>* const counter = openCounter();
    if (counter)
        counter->fetch_add(1, std::memory_order_relaxed);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window)
{
    static const auto real = next<void (*)(void*)>("SDL_GL_SwapWindow");
    countFrame();
    real(window);
}

__attribute__((visibility("default"))) void SDL_GL_SwapBuffers()
{
    static const auto real = next<void (*)()>("SDL_GL_SwapBuffers");
    countFrame();
    real();
}
}
