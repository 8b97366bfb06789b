#pragma once
// Switches the process to a locale whose decimal separator is a comma for the life of the
// object (the first one installed of a few), and back. name() is empty when none is installed.
#include <locale>
#include <stdexcept>
#include <string>

namespace items_test {

class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            try {
                std::locale wanted(name);
                if (std::use_facet<std::numpunct<char>>(wanted).decimal_point() != ',') continue;
                previous_ = std::locale::global(wanted);   // sets the C locale too
                name_ = name;
                return;
            } catch (const std::runtime_error&) {
            }
        }
    }
    ~CommaLocale() {
        if (!name_.empty()) std::locale::global(previous_);
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::locale previous_;
};

}  // namespace items_test
