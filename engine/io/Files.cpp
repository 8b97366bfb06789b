#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, std::string_view what, const fs::path& path, int errnum) {
    if (!error)
        return;
    *error = std::string(what) + " '" + path.string() + "': " + std::strerror(errnum);
}

// Unique within the process; the pid makes it unique between processes sharing a folder.
std::atomic<unsigned> temporaryCounter{0};

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Returns 0 or the errno of a failed close, which can be the first sign of a failed write.
    int Close() {
        if (fd_ < 0)
            return 0;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Creates "<base>.tmp.<pid>.<n>" exclusively, so two writers never share a temporary file.
// A name left over by a crashed process with the same pid is skipped, not reused.
int CreateTemporary(const fs::path& base, fs::path& created, std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base;
        candidate += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(temporaryCounter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            SetError(error, "cannot create temporary file", candidate, errno);
            return -1;
        }
    }
    SetError(error, "cannot find a free temporary name beside", base, EEXIST);
    return -1;
}

int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int FsyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL)  // some file systems cannot sync folders
        return errno;
    return 0;
}

// Copies source into the already open temporary file; used when the file system refuses links.
int CopyInto(const fs::path& source, int target) {
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        if (int failed = WriteAll(target, std::string_view(buffer, static_cast<std::size_t>(got))))
            return failed;
    }
}

// Makes "<name>.bak" hold the current target. The new backup is prepared under a temporary name
// and renamed over the old backup, so at every moment some complete backup exists.
bool KeepBackup(const fs::path& target, std::string* error) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;  // nothing to keep yet
        SetError(error, "cannot examine", target, errno);
        return false;
    }
    fs::path backup = target;
    backup += ".bak";

    fs::path staged;
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
        staged = backup;
        staged += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(temporaryCounter++);
        if (::link(target.c_str(), staged.c_str()) == 0) {
            linked = true;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (!linked) {
        // Hard links are not available everywhere (some network and FAT-like file systems).
        fs::path copied;
        FileDescriptor fd(CreateTemporary(backup, copied, error));
        if (fd.get() < 0)
            return false;
        int failed = CopyInto(target, fd.get());
        if (!failed && ::fsync(fd.get()) != 0)
            failed = errno;
        if (int closeFailed = fd.Close(); !failed)
            failed = closeFailed;
        if (failed) {
            ::unlink(copied.c_str());
            SetError(error, "cannot copy the previous file to", backup, failed);
            return false;
        }
        staged = copied;
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        int failed = errno;
        ::unlink(staged.c_str());
        SetError(error, "cannot keep the previous file as", backup, failed);
        return false;
    }
    // When the target and its backup are already one file (hard-linked to each other), the
    // rename succeeds without doing anything and the staged name stays; the backup does hold
    // the current target, so only the extra name has to go.
    ::unlink(staged.c_str());
    return true;
}

// The first write to a path in a process tidies what dead writers left beside it. Keyed by the
// process too, so a forked child tidies once on its own account.
void TidyOnce(const fs::path& path) {
    static std::mutex mutex;
    static std::set<fs::path> tidied;
    static pid_t tidiedBy = 0;
    {
        std::lock_guard lock(mutex);
        if (tidiedBy != ::getpid()) {
            tidied.clear();
            tidiedBy = ::getpid();
        }
        if (!tidied.insert(path).second)
            return;
    }
    RemoveStaleTemporaries(path);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view contents, std::string* error,
                     WriteBackup backup) {
    if (path.filename().empty()) {
        SetError(error, "cannot write", path, EISDIR);
        return false;
    }
    TidyOnce(path);
    fs::path temporary;
    FileDescriptor fd(CreateTemporary(path, temporary, error));
    if (fd.get() < 0)
        return false;

    auto abandon = [&](std::string_view what, const fs::path& subject, int errnum) {
        fd.Close();
        ::unlink(temporary.c_str());
        SetError(error, what, subject, errnum);
        return false;
    };
    // The replacement keeps the permissions of the file it replaces (a player may have made a
    // save private); a new file gets the usual ones from the umask.
    if (struct stat previous {}; ::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(fd.get(), previous.st_mode & 07777);
    if (int failed = WriteAll(fd.get(), contents))
        return abandon("cannot write", temporary, failed);
    if (::fsync(fd.get()) != 0)
        return abandon("cannot flush", temporary, errno);
    if (int failed = fd.Close())
        return abandon("cannot close", temporary, failed);

    if (backup == WriteBackup::KeepPrevious && !KeepBackup(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("cannot replace", path, errno);

    // The new contents are in place; a failed folder sync only means the rename might not survive
    // a power cut, and there is no way back, so it is not reported as a failed write.
    FsyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view contents, WriteBackup backup,
                     std::string* error) {
    return WriteFileAtomic(path, contents, error, backup);
}

std::optional<std::string> ReadFile(const fs::path& path, std::string* error, std::uintmax_t maxBytes,
                                    ReadFailure* failure) {
    ReadFailure ignored;
    ReadFailure& why = failure ? *failure : ignored;
    why = ReadFailure::Unreadable;
    // O_NONBLOCK keeps a FIFO from blocking the open; such files are refused just below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        SetError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetError(error, "cannot examine", path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = ReadFailure::NotARegularFile;
        if (error)
            *error = "'" + path.string() + "' is not a regular file";
        return std::nullopt;
    }
    auto tooLarge = [&] {
        why = ReadFailure::TooLarge;
        if (error)
            *error = "'" + path.string() + "' is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return tooLarge();

    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            SetError(error, "cannot read", path, errno);
            return std::nullopt;
        }
        if (got == 0) {
            why = ReadFailure::None;
            return contents;
        }
        // The size can change while reading (a file still being written, or one whose size the
        // kernel does not report); the limit holds for what is actually read.
        if (contents.size() + static_cast<std::size_t>(got) > maxBytes)
            return tooLarge();
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

fs::path MoveAside(const fs::path& path, std::string_view suffix, std::string* error) {
    if (suffix.empty() || suffix.find('/') != std::string_view::npos) {
        SetError(error, "refusing to move aside with an unusable suffix", path, EINVAL);
        return {};
    }
    struct stat info {};
    if (path.filename().empty() || ::lstat(path.c_str(), &info) != 0) {
        SetError(error, "cannot move aside", path, path.filename().empty() ? EISDIR : errno);
        return {};
    }
    fs::path base = path;
    base += "." + std::string(suffix) + "-" + UtcStamp();
    for (int attempt = 0; attempt < 10000; ++attempt) {
        fs::path candidate = base;
        if (attempt > 0)
            candidate += "-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            SetError(error, "cannot move aside", path, errno);
            return {};
        }
        // The file system cannot rename without replacing: check first, which is only racy
        // against another process choosing the very same name in the same second.
        struct stat taken {};
        if (::lstat(candidate.c_str(), &taken) == 0)
            continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0)
            return candidate;
        SetError(error, "cannot move aside", path, errno);
        return {};
    }
    SetError(error, "cannot find a free name to move aside", path, EEXIST);
    return {};
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    // The target's own temporaries, and those of its backup (staged links and copies).
    const std::string prefixes[] = {path.filename().string() + ".tmp.", path.filename().string() + ".bak.tmp."};
    int removed = 0;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string* prefix = nullptr;
        for (const std::string& candidate : prefixes)
            if (name.compare(0, candidate.size(), candidate) == 0)
                prefix = &candidate;
        if (!prefix) continue;
        // "<pid>.<n>" after the prefix; anything else is not ours and stays.
        const std::string rest = name.substr(prefix->size());
        size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string::npos) continue;
        if (rest.find_first_not_of("0123456789", 0) != dot || rest.find_first_not_of("0123456789", dot + 1) != std::string::npos)
            continue;
        long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;   // its writer may still run
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace engine
