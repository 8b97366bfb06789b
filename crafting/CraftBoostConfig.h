#pragma once
// The designers' boost table: how many seconds a watched advertisement takes off a craft,
// by how long the craft has already run. Plain data, read from content.
#include <string>
#include <vector>

struct AddBoost {
    float timeLimit = 0.0f;   // seconds of elapsed crafting below which this row applies
    float timeBoost = 0.0f;   // seconds taken off
};

struct CraftBoostConfig {
    std::vector<AddBoost> addBoosts;   // ascending timeLimit
    float instantPrice = 30.0f;        // not consulted: the coin finish costs 30

    const std::vector<AddBoost>& AddBoosts() const { return addBoosts; }
    float InstantPrice() const { return instantPrice; }
    // The timeBoost of the first row whose timeLimit is greater than `craftTime`; 0 when none is.
    float GetTimeBoost(float craftTime) const;
    // False, saying which row breaks it, unless every timeLimit is greater than the one before
    // (a row out of order would hide the rows after it) and no value is negative.
    bool Check(std::string& problem) const;
};
