/*
 * Starts the running program again as a child and hands its output to a callback while it is still
 * running, and looks after the data folder such runs can play in. The call blocks until the
 * child's output has closed and the child has been waited for.
 */
#include "app/ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace app {

int RunChild(const char* self, const std::vector<std::string>& args, const std::function<void(const std::string&)>& onLine) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(self));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        execvp(self, argv.data());
        _exit(127);
    }
    // The parent has to drop its own write end: while a copy stays open the pipe never reaches its
    // end, and the loop below would wait forever.
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    std::string line;
    char buffer[8192];
    while (in && std::fgets(buffer, sizeof buffer, in)) {
        line += buffer;
        if (line.back() != '\n') continue;   // the rest of a long line follows
        line.pop_back();
        onLine(line);
        line.clear();
    }
    if (!line.empty()) onLine(line);
    if (in) std::fclose(in);
    int raw = 0;
    waitpid(child, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
}

RunFolder::RunFolder(const std::string& given, const char* kind) : path_(given) {
    if (!path_.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / ("raft-" + std::string(kind) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place. When it fails, path_ stays empty and own_ false, so the
    // destructor removes nothing.
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    own_ = true;
}

RunFolder::~RunFolder() {
    if (!own_) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace app
