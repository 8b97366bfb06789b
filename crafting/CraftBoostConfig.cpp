/*
 * Looks a boost up by scanning the rows in order, which works only because Check demands strictly
 * ascending limits.
 */
#include "crafting/CraftBoostConfig.h"

#include <cmath>

float CraftBoostConfig::GetTimeBoost(float craftTime) const {
    // The limit itself falls outside its row: with limits 10 and 30, 10 s takes the second row and
    // 30 s gets 0.
    for (const AddBoost& row : addBoosts)
        if (row.timeLimit > craftTime) return row.timeBoost;
    return 0.0f;
}

bool CraftBoostConfig::Check(std::string& problem) const {
    for (size_t i = 0; i < addBoosts.size(); ++i) {
        const AddBoost& row = addBoosts[i];
        const std::string where = "boost row " + std::to_string(i);
        // NaN fails every comparison, so the tests for negative values alone would accept it.
        if (!std::isfinite(row.timeLimit) || !std::isfinite(row.timeBoost) || row.timeLimit < 0 || row.timeBoost < 0) {
            problem = where + ": timeLimit and timeBoost must be numbers, not negative";
            return false;
        }
        if (i > 0 && row.timeLimit <= addBoosts[i - 1].timeLimit) {
            problem = where + ": timeLimit " + std::to_string(row.timeLimit) +
                      " must be greater than the row before (rows go by ascending timeLimit)";
            return false;
        }
    }
    return true;
}
