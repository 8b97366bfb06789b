/*
 * Runs shell commands through a pipe and builds the game's command line, scratch folders and file
 * checks on top of that. RunGame and GameFolder::Run both end in RunCommand, so a test gets the
 * same Result from either. A GameFolder owns a TempFolder, and its data and script vanish with it,
 * so files must be read before it goes out of scope.
 */
#include "tests/e2e/GameRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace e2e {

// The redirection lands at the end of the line, so in a compound command it covers the last part
// alone. A program the shell cannot find gives status 127, not -1, because the shell itself did
// run.
Result RunCommand(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    // Waits for the command to end; the loop above has read to the end of the pipe first, so the
    // child never blocks on a full one.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string GameCommand() { return RAFT_EXECUTABLE; }

std::string WindowedGameCommand() { return "xvfb-run -a -s \"-screen 0 1280x720x24\" " + GameCommand(); }

Result RunGame(const std::string& args) { return RunCommand(GameCommand() + " " + args); }

bool Has(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test programs running side by side apart, but two live folders of one name
// in one process would share a path.
TempFolder::TempFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("raft-e2e-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw, and an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

GameFolder::GameFolder(const std::string& name) : folder_(name) { fs::create_directories(data()); }

std::string GameFolder::Script(const std::string& text) const {
    const fs::path file = folder_ / "script.txt";
    // The temporary stream closes at the semicolon, so the text is on disk before the game opens
    // it.
    std::ofstream(file) << text;
    return file.string();
}

Result GameFolder::Run(const std::string& args, const std::string& script) const {
    std::string command = GameCommand() + " --headless --data-dir " + data().string() + " " + args;
    if (!script.empty()) command += " --input-script " + Script(script);
    return RunCommand(command);
}

std::string GameFolder::Text(const std::string& file) const { return ReadFile(data() / file); }

void GameFolder::Write(const std::string& file, const std::string& text) const { std::ofstream(data() / file) << text; }

namespace {
uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

PngHeader ParsePngHeader(const std::string& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngHeader h;
    const auto* file = reinterpret_cast<const unsigned char*>(bytes.data());
    // 33 bytes are the 8 of the signature plus the IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum. The checksum is not compared.
    if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, file)) return h;
    if (BigEndian(file + 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return h;
    h.width = BigEndian(file + 16);
    h.height = BigEndian(file + 20);
    h.bitDepth = file[24];
    h.colorType = file[25];
    h.valid = true;
    return h;
}

PngHeader ReadPngHeader(const fs::path& file) { return ParsePngHeader(ReadFile(file)); }

}  // namespace e2e
