// libFuzzer target for the readers of the tutorial's designer data and the data's manifest in
// content/data: the first byte picks the file, the rest is its text.
//   0: tutorial.json (read beside the shipped notes.json);
//   1: notes.json (read beside the shipped tutorial.json);
//   2: content.json (the data's version, "unknown" when it has none).
// A text that is refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/ContentFiles.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

struct Shipped {
    std::string tutorial;
    std::string notes;
};

// The other file of the pair is the shipped one, read once.
Shipped ReadShipped() {
    engine::SetLogQuiet(true);
    Shipped shipped;
    std::string* texts[2] = {&shipped.tutorial, &shipped.notes};
    const char* files[2] = {content::kTutorialFile, content::kNotesFile};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto text = engine::ReadFile(content::ContentDataDir() / files[i], &error, 1024u * 1024u);
        if (!text) {
            std::fprintf(stderr, "the shipped %s cannot be read: %s\n", files[i], error.c_str());
            std::abort();
        }
        *texts[i] = std::move(*text);
    }
    std::string problem;
    if (!content::LoadTutorialContentText(shipped.tutorial, shipped.notes, problem)) {
        std::fprintf(stderr, "the shipped tutorial does not read: %s\n", problem.c_str());
        std::abort();
    }
    return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Shipped shipped = ReadShipped();
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string problem;
    switch (data[0] % 3) {
    case 0:
        if (!content::LoadTutorialContentText(text, shipped.notes, problem) && problem.empty()) __builtin_trap();
        break;
    case 1:
        if (!content::LoadTutorialContentText(shipped.tutorial, text, problem) && problem.empty()) __builtin_trap();
        break;
    default:
        if (content::ContentVersionOf(text).empty()) __builtin_trap();
        break;
    }
    return 0;
}
