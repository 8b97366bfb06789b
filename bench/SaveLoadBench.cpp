// Saving and loading a large raft: FileManager's save and checked read, against the plain way of
// doing the same with nlohmann/json's document: records converted to a document and dumped, the
// same durable write (temporary file, flush, backup, rename, folder flush), the file read back,
// parsed and converted to records again. So the ratio compares only the JSON work. Both work in
// a scratch folder under the temporary folder and are timed on the wall clock, so that the time
// spent waiting for the flush to reach the disk counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "persistence/FileManager.h"
#include "persistence/SaveJson.h"

namespace fs = std::filesystem;

namespace {

ObjectStorage Raft(int blocks) {
    ObjectStorage storage;
    storage.blocks.reserve(static_cast<size_t>(blocks));
    for (int i = 0; i < blocks; ++i) {
        const float x = static_cast<float>(i % 100) * 1.5f;
        const float z = static_cast<float>(i / 100) * -1.5f;
        storage.blocks.emplace_back(i % 40, engine::Vector3{x, 0.3f * static_cast<float>(i % 7), z},
                                    engine::Vector3{0, 90.0f * static_cast<float>(i % 4), 0}, i / 250,
                                    UnitTransform({static_cast<float>(i / 250) * 10.25f, 0, 3.3f}, {0, 45.5f, 0}));
    }
    return storage;
}

nlohmann::json Document(const ObjectStorage& storage) {
    auto triple = [](const std::array<float, 3>& v) {
        return nlohmann::json::array({static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])});
    };
    nlohmann::json blocks = nlohmann::json::array();
    for (const ObjectTransform& b : storage.blocks) {
        blocks.push_back({{"id", b.id},
                          {"parentId", b.parentId},
                          {"parentTransform",
                           {{"position", triple(b.parentTransform.position)}, {"rotation", triple(b.parentTransform.rotation)}}},
                          {"position", triple(b.position)},
                          {"rotation", triple(b.rotation)}});
    }
    return {{"blocks", std::move(blocks)}};
}

ObjectStorage Records(const nlohmann::json& document) {
    auto triple = [](const nlohmann::json& v) {
        return std::array<float, 3>{v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
    };
    ObjectStorage storage;
    const nlohmann::json& blocks = document.at("blocks");
    storage.blocks.reserve(blocks.size());
    for (const nlohmann::json& b : blocks) {
        ObjectTransform& block = storage.blocks.emplace_back();
        block.id = b.at("id").get<int>();
        block.parentId = b.at("parentId").get<int>();
        const nlohmann::json& parent = b.at("parentTransform");
        block.parentTransform.position = triple(parent.at("position"));
        block.parentTransform.rotation = triple(parent.at("rotation"));
        block.position = triple(b.at("position"));
        block.rotation = triple(b.at("rotation"));
    }
    return storage;
}

// A scratch data folder for one benchmark run.
class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("raft-bench-saves-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        engine::SetDataFolderOverride(path_);
    }
    ~ScratchFolder() {
        engine::SetDataFolderOverride({});
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

static void BM_SaveLoadObjects(benchmark::State& state) {
    ScratchFolder folder;
    const ObjectStorage raft = Raft(static_cast<int>(state.range(0)));
    size_t bytes = SaveJson::ToJson(raft).size();
    for (auto _ : state) {
        if (!FileManager::SaveObjects(raft)) {
            state.SkipWithError("the save failed");
            return;
        }
        FileManager::ForgetKept();   // so that the load reads and parses the file, as a new run does
        ObjectStorage back = FileManager::GetObjectsFromFile();
        if (back.blocks.size() != raft.blocks.size()) {
            state.SkipWithError("the load lost blocks");
            return;
        }
        benchmark::DoNotOptimize(back.blocks.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes) * 2);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLoadObjects)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SaveLoadObjectsBaseline(benchmark::State& state) {
    ScratchFolder folder;
    const ObjectStorage raft = Raft(static_cast<int>(state.range(0)));
    const fs::path path = folder.path() / "Baseline.json";
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Document(raft).dump();
        if (!engine::WriteFileAtomic(path, text, engine::WriteBackup::KeepPrevious)) {
            state.SkipWithError("the save failed");
            return;
        }
        std::optional<std::string> read = engine::ReadFile(path);
        if (!read) {
            state.SkipWithError("the load failed");
            return;
        }
        ObjectStorage back = Records(nlohmann::json::parse(*read));
        if (back.blocks.size() != raft.blocks.size()) {
            state.SkipWithError("the load lost blocks");
            return;
        }
        bytes = text.size();
        benchmark::DoNotOptimize(back.blocks.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes) * 2);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLoadObjectsBaseline)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
