#pragma once
// What the end-to-end tests share: the built game and other commands run with their output
// captured, folders of a test's own, and the files the game leaves behind.
#include <cstdint>
#include <filesystem>
#include <string>

namespace e2e {

struct Result {
    int status = -1;      // the exit status; -1 when the command did not run or did not exit
    std::string output;   // stdout and stderr together
};

// Runs a command line made only of our own paths and fixed words, capturing stdout and stderr.
Result RunCommand(const std::string& command);
// The game this build made, as the start of a command line.
std::string GameCommand();
// The game in a 1280 x 720 window under a virtual X server, as the start of a command line.
std::string WindowedGameCommand();
// Runs the game with `args` (no shell metacharacters in them but quotes).
Result RunGame(const std::string& args);
bool Has(const Result& r, const std::string& text);

// Whether `program` is an executable file in one of PATH's folders.
bool OnPath(const std::string& program);
// A whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// A folder of the test's own under the temporary folder, empty at the start and removed with
// all it holds at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& below) const { return path_ / below; }

private:
    std::filesystem::path path_;
};

// A game's data folder of the test's own, the input scripts it plays and the files it leaves.
class GameFolder {
public:
    explicit GameFolder(const std::string& name);

    const std::filesystem::path& dir() const { return folder_.path(); }
    std::filesystem::path data() const { return folder_ / "data"; }

    // Writes `text` as the script file and returns the file's name.
    std::string Script(const std::string& text) const;
    // Runs the game headless on the data folder; `script` (when not empty) is played with
    // --input-script.
    Result Run(const std::string& args, const std::string& script = "") const;
    // A file of the data folder, read whole or written over.
    std::string Text(const std::string& file) const;
    void Write(const std::string& file, const std::string& text) const;

private:
    TempFolder folder_;
};

// The signature and the IHDR chunk a PNG must start with.
struct PngHeader {
    bool valid = false;
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
};
PngHeader ParsePngHeader(const std::string& bytes);
PngHeader ReadPngHeader(const std::filesystem::path& file);

}  // namespace e2e
