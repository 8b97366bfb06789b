/*
 * Compile-time string constants that give callers one shared spelling for each attribute name.
 */
#pragma once
// The names attributes are looked up by, and their short labels for display.
#include <string_view>

class AttributeNames {
public:
    // AttributeController compares names exactly, so these must match the records' names once
    // "(Clone)" is removed.
    static constexpr std::string_view Health = "Health";
    static constexpr std::string_view WaterSatiety = "WaterSatiety";
    static constexpr std::string_view FoodSatiety = "FoodSatiety";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view AirSupply = "AirSupply";

    // Not lookup keys: "HP" does not find a record named "Health".
    static constexpr std::string_view HealthShort = "HP";
    static constexpr std::string_view WaterSatietyShort = "WS";
    static constexpr std::string_view FoodSatietyShort = "FS";
    static constexpr std::string_view CoinsShort = "CP";
    static constexpr std::string_view AirSupplyShort = "AS";
};
