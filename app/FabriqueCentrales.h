#pragma once
// Creates the driver object of a unit type for a library path. The program
// uses the real drivers; tests may give a function of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TCentrale;

// A unit's owner: releasing it resets the unit, unloads its library and
// frees the object.
struct TLiberationCentrale {
    void operator()(TCentrale* centrale) const;
};
using TCentraleDetenue = std::unique_ptr<TCentrale, TLiberationCentrale>;

namespace gv {

// A new driver of the class of `type` (1 and 4 TSP5, 2 TSYSAMV6,
// 3 TSYSAMCAMPUS) built with `cheminDLL` and the program's identifier 1, or
// none when this build has no driver for the type. Its owner frees its
// library with it.
using TFabriqueCentrales = std::function<TCentraleDetenue(int32_t type, const std::string& cheminDLL)>;

TFabriqueCentrales fabriqueDesPilotes();

} // namespace gv
