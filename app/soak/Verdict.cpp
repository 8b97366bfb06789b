/*
 * Judges the samples of a soak run in one pass and puts the result into one line of text. Judge
 * picks out the menu samples that count, sets them against a baseline sample and gathers a text
 * for what moved; the pass flag is simply an empty problem list. VerdictLine reads nothing but the
 * finished Verdict, so Judge has to run first.
 */
#include "app/soak/Verdict.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace app::soak {

namespace {

std::string At(const Sample& s) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f s (run %d)", s.clock, s.process);
    return text;
}

}  // namespace

Verdict Judge(const std::vector<Sample>& samples, double warmup, long long heapLimit) {
    Verdict v;
    std::map<int, const Sample*> baselines;   // by run of the executable
    const Sample* first = nullptr;
    // The flags hold for the whole soak, not per run: a count that keeps climbing is told once, at
    // the first visit where it differs.
    std::vector<bool> reported(kCountNames.size(), false);
    bool heapReported = false;
    for (const Sample& s : samples) {
        if (s.at != "menu" || s.processClock < warmup || s.trips == 0) continue;
        ++v.menuVisits;
        auto [it, fresh] = baselines.emplace(s.process, &s);
        // The first judged visit of the soak is its own baseline, so it shows no difference and no
        // growth.
        if (!first) first = &s;
        // A run's first visit after its warm-up stands against the first run's; every later
        // visit against its own run's first.
        const Sample& against = fresh ? *first : *it->second;
        for (size_t i = 0; i < kCountNames.size(); ++i) {
            if (s.counts[i] == against.counts[i] || reported[i]) continue;
            reported[i] = true;
            v.problems.push_back(std::string(kCountNames[i]) + " " + std::to_string(against.counts[i]) + " at " +
                                 At(against) + ", " + std::to_string(s.counts[i]) + " at " + At(s));
        }
        const long long growth = s.heapBytes - against.heapBytes;
        v.heapGrowth = std::max(v.heapGrowth, growth);
        if (growth >= heapLimit && !heapReported) {
            heapReported = true;
            v.problems.push_back("heap " + std::to_string(against.heapBytes) + " bytes at " + At(against) + ", " +
                                 std::to_string(s.heapBytes) + " at " + At(s));
        }
    }
    if (v.menuVisits == 0) v.problems.push_back("no visit to the main menu after the warm-up");
    v.pass = v.problems.empty();
    return v;
}

std::string VerdictLine(const Verdict& v) {
    char head[160];
    std::snprintf(head, sizeof head, "soak: verdict %s: %d menu visits judged, heap growth at most %lld bytes",
                  v.pass ? "pass" : "fail", v.menuVisits, v.heapGrowth);
    std::string line = head;
    // At most eight problems go into the line; the others stay in the Verdict.
    for (size_t i = 0; i < v.problems.size() && i < 8; ++i) line += (i == 0 ? "; " : "; ") + v.problems[i];
    return line;
}

}  // namespace app::soak
