#pragma once
// What an advertisement load asks the ad network for: the targeting settings of one request.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AdRequest {
    // The network's gender values.
    static constexpr int kGenderUnknown = 0;
    static constexpr int kGenderMale = 1;
    static constexpr int kGenderFemale = 2;

    struct Date {
        int year = 0, month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    int gender = kGenderUnknown;
    Date birthday;
    bool tagForChildDirectedTreatment = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

}  // namespace platform
