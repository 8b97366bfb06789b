#pragma once
// Ways to make a good file unreadable, or a write fail, for a while: for tests of what a read or
// a save that fails for a passing reason leaves behind. Tests often run as root, where
// permissions do not stop a read, so the main tool is running out of file descriptors, which
// stops root as well.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace save_testing {

// While alive, every open() of this process fails with EMFILE ("Too many open files"): the
// descriptor limit is lowered to the highest open descriptor and every free one below it is
// taken.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        int highest = 2;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(highest) + 1;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        for (;;) {
            int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            held_.push_back(fd);
        }
    }
    ~NoFreeDescriptors() {
        for (int fd : held_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit saved_{};
    std::vector<int> held_;
};

// While alive, the file has no permissions at all. Does not stop a process running as root;
// Effective() says whether it does here.
class NoPermissions {
public:
    explicit NoPermissions(std::filesystem::path path) : path_(std::move(path)) {
        saved_ = std::filesystem::status(path_).permissions();
        std::filesystem::permissions(path_, std::filesystem::perms::none);
    }
    ~NoPermissions() {
        std::error_code ignored;
        std::filesystem::permissions(path_, saved_, ignored);
    }
    NoPermissions(const NoPermissions&) = delete;
    NoPermissions& operator=(const NoPermissions&) = delete;

    static bool Effective() { return ::geteuid() != 0; }

private:
    std::filesystem::path path_;
    std::filesystem::perms saved_{};
};

// While alive, every write of more than `bytes` bytes to one file fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_;
};

}  // namespace save_testing
