#pragma once
// A fresh, empty data folder for one test, made the persistent data folder while the test runs
// and removed afterwards; plus small file helpers. FileManager forgets its kept records on both
// ends, so no test sees a record another test kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "persistence/FileManager.h"

namespace save_testing {

namespace fs = std::filesystem;

class SaveFolder {
public:
    SaveFolder() {
        static int counter = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("raft-saves-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter++) + "-" + (test ? test->name() : "bench"));
        fs::remove_all(path_);
        fs::create_directories(path_);
        engine::SetDataFolderOverride(path_);
        FileManager::ForgetKept();
    }
    ~SaveFolder() {
        FileManager::ForgetKept();
        engine::SetDataFolderOverride({});
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the entries whose names start with `prefix`, sorted.
    std::vector<std::string> Entries(const std::string& prefix = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// Writes the file behind FileManager's back: a read after it only sees the new bytes once the
// test has called FileManager::ForgetKept().
inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace save_testing
