#pragma once
// The role every HUD bar plays: it names the attribute it follows and shows each change of it.
// MYBarsController finds the bars below it and subscribes them to the watched attributes.
#include <string>

class IBar {
public:
    virtual ~IBar() = default;

    // The name of the attribute this bar follows (exact, case-sensitive).
    virtual const std::string& AttributeWatch() const = 0;
    // An attribute listener: shows `currentValue`. Safe to call with any finite or non-finite value.
    virtual void Handler(const std::string& attributeName, float currentValue) = 0;

protected:
    IBar() = default;
    IBar(const IBar&) = default;
    IBar& operator=(const IBar&) = default;
};

// The share of a bar that `value` fills on a scale from 0 to `maxValue`, limited to [0, 1].
// A value that is not a finite number, or a scale that is not a positive finite number, gives 0.
float BarFraction(float value, float maxValue);
