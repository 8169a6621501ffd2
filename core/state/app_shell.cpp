#include "state/app_shell.h"

#include "build_settings.h"
#include "entry/entry_rules.h"

#include <exception>
#include <filesystem>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ini {

std::string applicationTitle(std::string_view executablePath) {
    std::string name = ostatniczlon(executablePath);
    name = name.substr(0, name.find('.'));
    // ASCII only and whatever the locale: the name is UTF-8, and folding single
    // bytes of it would break its multi-byte letters.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z')
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

std::string standardErrorText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string currentFailureText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return standardErrorText("Out of memory");
    } catch (const std::exception& failure) { // FileError among them
        return standardErrorText(failure.what());
    } catch (...) {
        return standardErrorText("Unknown error");
    }
}

std::string executablePath(std::string_view fallback) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(fallback) : path.string();
}

std::string windowCaption() {
    return std::string(build::authorName) + " : " + build::authorEmail;
}

std::string programDirOf(std::string_view executablePath) {
    return directoryPart(executablePath);
}

void setUpAllocator() {
#if defined(__GLIBC__)
    // glibc maps a block of 128 KiB or more on its own and unmaps it when it
    // is freed, but each such block freed raises that threshold to its size,
    // up to 32 MiB: the lists' vectors then come from the heap, and what they
    // free there stays resident as holes. At a million entries that held the
    // peak 100 MiB above the memory in use (bench/README.md). Setting the
    // threshold keeps it where it starts.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace ini
